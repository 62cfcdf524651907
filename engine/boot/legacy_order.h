// The format of "LegacyDevOrder": groups of indexes into the BBS table, one for each legacy option,
// and the whole order as one value that every step reads, works on and writes whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

inline constexpr char16_t kLegacyDevOrderName[] = u"LegacyDevOrder";
inline constexpr Guid kLegacyDevOrderGuid = "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid;

struct LegacyGroup {
  static constexpr size_t kHeaderSize = 6;
  // Set in a stored entry whose device is disabled. Setup's copy holds the boot order's disabled
  // marker in place of such an entry.
  static constexpr uint16_t kDisabled = 0xFF00;

  static bool IsDisabled(uint16_t entry) { return entry & kDisabled; }
  static uint8_t BbsIndex(uint16_t entry) { return entry & 0xFF; }

  size_t offset = 0;  // In the image that it was read from or last written to.
  uint32_t device_type = 0;
  std::vector<uint16_t> entries;
  std::optional<uint16_t> owner;  // The legacy option whose group it is, once that is known.
};

// Nothing when the group is corrupt.
std::optional<LegacyGroup> ReadLegacyGroup(ByteView image, size_t offset);

void AppendLegacyGroup(Bytes& image, const LegacyGroup& group);
// Writes the entries back to where the group was read from.
void WriteLegacyGroup(std::span<uint8_t> image, const LegacyGroup& group);

// The groups of a whole image, in order.
struct LegacyOrder {
  // Reads group by group. A group that does not parse is dropped, and so is what follows it, since
  // nothing says where the next group starts. Entries of the same device fold into the first of
  // them, which is disabled if any was.
  static LegacyOrder Read(ByteView image);

  // The image whole. Each group's offset becomes its place in it.
  Bytes WriteImage();

  LegacyGroup* Find(uint16_t owner);
  const LegacyGroup* Find(uint16_t owner) const;

  std::vector<LegacyGroup> groups;
  std::optional<size_t> malformed_at;  // The offset of the group that did not parse.
};
