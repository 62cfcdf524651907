// A small stdio-like layer for fonts and pictures. A path is the name of a built-in file, or
// "file://" and a name that is sought on the machine's volumes, the driver's own first.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "gfx/files/device_file.h"
#include "platform/base/pool.h"

// It closes itself. The size of a file is GetDeviceFileSize.
using OpenFile = DeviceFile;

// Null when there is no such file.
std::unique_ptr<OpenFile> FileOpen(std::string_view path, uint64_t mode = VolumeFile::kRead);
// Fills all of `buffer` and returns its size, or reads nothing and returns 0.
size_t FileRead(OpenFile& file, MutableByteView buffer);
// InvalidParameter for a position beyond the end.
Status FileSeek(OpenFile& file, uint64_t offset, SeekOrigin origin);

// Nothing for a file that is missing, empty, above `max_size` or unreadable.
std::optional<PoolBuffer> ReadWholeFile(std::string_view path, size_t max_size);
