// Fetches a zipped firmware image, and leaves a copy on the USB drives.
#pragma once

#include "net/http.h"

struct UnzippedFile {
  std::string name;
  PoolBuffer contents;
};

Status Download_File(HttpInstance& http, std::string_view host, std::string_view path,
                     PoolBuffer& image);

// The archive's first member, which must be deflated. Every fault is a CRC error.
Status Unzip_ROM(ByteView archive, UnzippedFile& file);
// Into the root of every USB drive, whatever folders the name holds. Failures are ignored.
void CopyFileToUSB(const UnzippedFile& file);
