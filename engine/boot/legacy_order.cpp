#include "engine/boot/legacy_order.h"

#include "platform/base/byte_reader.h"

std::optional<LegacyGroup> ReadLegacyGroup(ByteView image, size_t offset) {
  ByteReader in(image);
  in.Seek(offset);
  const uint32_t device_type = in.U32();
  const uint16_t length = in.U16();  // Counts itself.
  if (length < sizeof(length) || length % sizeof(uint16_t) != 0) return std::nullopt;
  const ByteView entries = in.Bytes(length - sizeof(length));
  if (!in.Ok()) return std::nullopt;
  return LegacyGroup{offset, device_type, ToElements<uint16_t>(entries)};
}

std::optional<std::vector<LegacyGroup>> ParseLegacyGroups(ByteView image) {
  std::vector<LegacyGroup> groups;
  for (size_t offset = 0; offset < image.size();) {
    auto group = ReadLegacyGroup(image, offset);
    if (!group) return std::nullopt;
    offset += LegacyGroup::kHeaderSize + ElementBytes(group->entries).size();
    groups.push_back(std::move(*group));
  }
  return groups;
}

void AppendLegacyGroup(Bytes& image, const LegacyGroup& group) {
  const ByteView entries = ElementBytes(group.entries);
  AppendValue(image, group.device_type);
  AppendValue(image, static_cast<uint16_t>(sizeof(uint16_t) + entries.size()));
  AppendBytes(image, entries);
}

void WriteLegacyGroup(std::span<uint8_t> image, const LegacyGroup& group) {
  for (size_t i = 0; i < group.entries.size(); ++i) {
    StoreAt(image, group.offset + LegacyGroup::kHeaderSize + i * sizeof(uint16_t),
            group.entries[i]);
  }
}
