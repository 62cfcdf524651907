// Sections of the files in the machine's firmware volumes.
#pragma once

#include <utility>

#include "platform/base/pool.h"
#include "platform/uefi/firmware_volume.h"

// From the volume on one handle.
std::optional<PoolBuffer> ReadFvSection(efi::Handle volume, const Guid& file, efi::SectionType type,
                                        size_t instance = 0);

// The file's first raw section, from the first volume that has it.
std::optional<PoolBuffer> ReadFvRawSection(const Guid& file);

// The same, copied by the firmware into a buffer of the heap rather than one of its pool: a debug
// firmware fills each pool buffer a byte at a time when it hands it out and when it takes it back,
// and the heap keeps a large block in pages of its own. For the pictures and data that are read
// in every boot.
std::optional<Bytes> ReadFvSectionToHeap(efi::Handle volume, const Guid& file,
                                         efi::SectionType type, size_t instance = 0);
std::optional<Bytes> ReadFvRawSectionToHeap(const Guid& file);

// A raw section where it lies in a volume in memory, or a copy of it where its volume is not.
class FvRawSection {
 public:
  explicit FvRawSection(ByteView in_place) : in_place_(in_place) {}
  explicit FvRawSection(Bytes copy) : copy_(std::move(copy)) {}

  ByteView View() const { return copy_.empty() ? in_place_ : ByteView(copy_); }

 private:
  ByteView in_place_;
  Bytes copy_;
};

// The file's first raw section, from the first volume that has it, as ReadFvRawSectionToHeap
// finds it. A volume that lies in memory is searched where it is, which spares the copies and
// the buffers of a read. Valid while the volume stays installed; for reading only.
std::optional<FvRawSection> FindFvRawSection(const Guid& file);
