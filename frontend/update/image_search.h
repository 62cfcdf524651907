// Finds a section in a firmware image that nobody vouches for: in its volumes, in volumes nested in
// those, and inside compressed and GUID-defined sections.
#pragma once

#include <deque>

#include "platform/base/pool.h"
#include "platform/base/volume_layout.h"
#include "platform/uefi/firmware_volume.h"

// What it finds lives as long as both the image and the search.
class ImageSearch {
 public:
  // The executable of the image's flash driver. The image may start with a capsule header.
  std::optional<ByteView> FindFlashDriver(ByteView image);

 private:
  std::optional<FvFile> FindFileInFv(ByteView data, const Guid& name);
  std::optional<FvFile> FindFileInVolume(ByteView volume, const Guid& name);
  // Returns the section's contents.
  std::optional<ByteView> FindSection(ByteView sections, efi::SectionType type);
  std::optional<ByteView> DecompressSection(const FvSection& section);
  std::optional<ByteView> ExtractSection(const FvSection& section);
  std::optional<ByteView> DecodeStandard(ByteView packed);
  std::optional<ByteView> DecodeLzma(ByteView packed);
  // Null once the search has used up its memory.
  PoolBuffer* NewBuffer(size_t size);

  std::deque<PoolBuffer> buffers_;
  size_t decoded_size_ = 0;
  int depth_ = 0;
};
