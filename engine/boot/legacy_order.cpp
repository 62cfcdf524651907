#include "engine/boot/legacy_order.h"

#include <algorithm>

#include "platform/base/byte_reader.h"

namespace {

void FoldDuplicates(LegacyGroup& group) {
  std::vector<uint16_t> folded;
  for (const uint16_t entry : group.entries) {
    const auto same = std::ranges::find_if(folded, [entry](uint16_t kept) {
      return LegacyGroup::BbsIndex(kept) == LegacyGroup::BbsIndex(entry);
    });
    if (same == folded.end()) {
      folded.push_back(entry);
    } else {
      *same |= entry & LegacyGroup::kDisabled;
    }
  }
  group.entries = std::move(folded);
}

}  // namespace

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

LegacyOrder LegacyOrder::Read(ByteView image) {
  LegacyOrder order;
  for (size_t offset = 0; offset < image.size();) {
    auto group = ReadLegacyGroup(image, offset);
    if (!group) {
      order.malformed_at = offset;
      break;
    }
    offset += LegacyGroup::kHeaderSize + ElementBytes(group->entries).size();
    FoldDuplicates(*group);
    order.groups.push_back(std::move(*group));
  }
  return order;
}

Bytes LegacyOrder::WriteImage() {
  Bytes image;
  for (LegacyGroup& group : groups) {
    group.offset = image.size();
    AppendLegacyGroup(image, group);
  }
  return image;
}

LegacyGroup* LegacyOrder::Find(uint16_t owner) {
  const auto found = std::ranges::find(groups, owner, &LegacyGroup::owner);
  return found == groups.end() ? nullptr : &*found;
}

const LegacyGroup* LegacyOrder::Find(uint16_t owner) const {
  const auto found = std::ranges::find(groups, owner, &LegacyGroup::owner);
  return found == groups.end() ? nullptr : &*found;
}
