// The layout of a firmware volume in memory: its header, its files and their sections. A reader
// here returns nothing for bytes that do not hold what it reads, and never leaves its input.
#pragma once

#include <optional>

#include "platform/base/bytes.h"
#include "platform/uefi/firmware_volume.h"

// One file. Nothing for an erased header, or for a file that does not fit the volume.
struct FvFile {
  static constexpr uint8_t kRawType = 0x01;
  static constexpr uint8_t kVolumeImageType = 0x0B;
  static constexpr uint8_t kPadType = 0xF0;

  static std::optional<FvFile> Read(ByteView volume, size_t offset);

  Guid name;
  uint8_t type;
  // As stored: a volume erased to ones stores each state bit inverted.
  uint8_t state;
  ByteView header;
  ByteView contents;
  size_t next;
};

// One section of a file, or of a section that holds others.
struct FvSection {
  static std::optional<FvSection> Read(ByteView sections, size_t offset);

  efi::SectionType type;
  ByteView whole;
  ByteView contents;
  size_t next;
};

// The volume that starts at the first byte, if its header fits.
std::optional<ByteView> VolumeAt(ByteView data);
// The volume whose header lies at that address in memory, as long as its header says.
std::optional<ByteView> VolumeAtAddress(const uint8_t* start);
// Where the volume's first file starts; nothing when its header cannot tell.
std::optional<size_t> FirstFileOffset(ByteView volume);

// What a search of the volume's own bytes can tell of a file's first raw section.
struct RawSectionInVolume {
  enum class Outcome : uint8_t {
    Found,
    Absent,
    // The firmware's own reader might see the volume otherwise: it has another format, a file
    // before the one sought is not plainly valid, or the section may lie inside an encapsulation.
    Unsure,
  };
  Outcome outcome;
  ByteView contents;
};

// Finds the section as the firmware's reader of that volume would, or says it cannot be sure.
RawSectionInVolume FindRawSectionInVolume(ByteView volume, const Guid& file);
