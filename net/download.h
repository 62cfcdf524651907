// Fetches a zipped firmware image, and leaves a copy of it on the USB drives once it has been
// checked.
#pragma once

#include "net/http.h"

struct UnzippedFile {
  std::string name;
  PoolBuffer contents;
};

// The archive's first member, unpacked. Nothing is written to a drive.
Status Download_File(HttpInstance& http, std::string_view host, std::string_view path,
                     UnzippedFile& file);

// The archive's first member, which must be deflated. Every fault is a CRC error.
Status Unzip_ROM(ByteView archive, UnzippedFile& file);
// Into the root of every USB drive, whatever folders the name holds, under a name that no file on
// that drive has: the member's own, or a numbered one beside it. Failures are logged and ignored.
void CopyFileToUSB(const UnzippedFile& file);
