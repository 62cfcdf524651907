// Files named by a device and a rest:
//
// clang-format off
//   fs0:\dir\file  LABEL:\dir\file   a file on a volume, by number or by the start of its label
//   fv0:NAME[:TYPE]                  a firmware file, or a section of it, by GUID or name
//   fv0:                             the whole firmware volume
//   B0:OFFSET[:LENGTH]               bytes of a block device
//   A:ADDRESS[:LENGTH]               memory
//   L0:                              what a Load File device delivers
// clang-format on
//
// Device numbers count the handles of each kind and are decimal; the others are hexadecimal.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/base/bytes.h"
#include "platform/base/file.h"
#include "platform/uefi/firmware_volume.h"

enum class SeekOrigin { Start = 0, Current = 1, End = 2 };

// It closes itself.
class DeviceFile {
 public:
  virtual ~DeviceFile() = default;

  uint64_t GetDeviceFileSize() const { return size_; }
  // NotFound for a position beyond the end; from the end only offset 0 is supported.
  virtual Status DeviceFileSeek(uint64_t offset, SeekOrigin origin);
  // Fills all of `buffer`, or fails and keeps the position.
  virtual Status ReadDeviceFile(MutableByteView buffer);

 protected:
  explicit DeviceFile(uint64_t size) : size_(size) {}

  // The range lies inside the file.
  virtual Status ReadAt(uint64_t position, MutableByteView buffer) = 0;

 private:
  uint64_t size_;
  uint64_t position_ = 0;
};

// `section` is read from a firmware file whose path gives none; All means the whole file. The
// devices are listed anew at each call, so a drive that arrives later is found.
std::unique_ptr<DeviceFile> OpenDeviceFile(std::u16string_view path, uint64_t mode,
                                           efi::SectionType section);

// The number of a device named "fs" and digits.
std::optional<uint64_t> ParseVolumeNumber(std::u16string_view device);
