#include "engine/values/nv_store.h"

#include <numeric>

#include "platform/base/byte_reader.h"
#include "platform/base/text.h"

namespace {

constexpr uint32_t kSignature = 0x5241564E;  // "NVAR"
constexpr size_t kHeaderSize = 10;
constexpr uint16_t kErasedSize = 0xFFFF;
constexpr uint32_t kNoNextInstance = 0xFFFFFF;

constexpr uint8_t kAsciiName = 0x02;
constexpr uint8_t kInlineGuid = 0x04;
constexpr uint8_t kDataOnly = 0x08;  // An update of an earlier record; it has no GUID or name.
constexpr uint8_t kExtendedHeader = 0x10;
constexpr uint8_t kInUse = 0x80;
constexpr uint8_t kErasedFlags = 0xFF;
constexpr uint8_t kHasChecksum = 0x01;  // In the first byte of the extended header.

struct NvarRecord {
  size_t offset = 0;
  uint32_t signature = 0;
  uint16_t size = 0;
  uint32_t next_instance = 0;
  uint8_t flags = 0;
  ByteView body;  // All that follows the header.
};

struct NvarContent {
  Guid guid{};
  std::u16string name;
  ByteView data;
};

// Nothing unless the size is one by which a walk can go on.
std::optional<NvarRecord> ReadNvarRecord(ByteView image, size_t offset) {
  ByteReader in(image);
  in.Seek(offset);
  NvarRecord record{offset, in.U32(), in.U16(), in.U24(), in.U8(), {}};
  if (record.size <= kHeaderSize || record.size == kErasedSize) return std::nullopt;
  record.body = in.Bytes(record.size - kHeaderSize);
  if (!in.Ok()) return std::nullopt;
  return record;
}

// The extended header ends the record, and its own size ends the header.
std::optional<ByteView> ExtendedHeader(const NvarRecord& record) {
  if (!(record.flags & kExtendedHeader)) return ByteView();
  const auto size = LoadAt<uint16_t>(record.body, record.body.size() - sizeof(uint16_t));
  if (!size || *size > record.body.size()) return std::nullopt;
  return record.body.last(*size);
}

bool IsValidNvarRecord(const NvarRecord& record, ByteView image) {
  if (record.signature != kSignature || record.flags == kErasedFlags) return false;
  if (record.next_instance != kNoNextInstance &&
      (record.next_instance < record.size || record.offset + record.next_instance > image.size()))
    return false;
  const auto extended = ExtendedHeader(record);
  if (!extended) return false;
  if (!(record.flags & kInUse) || extended->empty() || !(extended->front() & kHasChecksum))
    return true;
  const unsigned header_sum = record.size + (record.size >> 8) + record.flags;
  return std::accumulate(record.body.begin(), record.body.end(), header_sum) % 0x100 == 0;
}

// For a valid record.
std::optional<NvarContent> ReadNvarContent(const NvarRecord& record, ByteView image) {
  ByteReader in(record.body.first(record.body.size() - ExtendedHeader(record)->size()));
  NvarContent content;
  if (!(record.flags & kDataOnly)) {
    // The table of GUIDs grows downwards from the end of the image.
    const auto guid = record.flags & kInlineGuid
                          ? in.ReadGuid()
                          : LoadAt<Guid>(image, image.size() - (in.U8() + 1) * sizeof(Guid));
    if (!guid) return std::nullopt;
    content.guid = *guid;
    content.name = record.flags & kAsciiName ? Widen(in.AsciiUntilNul()) : in.Ucs2UntilNul();
  }
  content.data = in.Rest();
  if (!in.Ok()) return std::nullopt;
  return content;
}

std::optional<ByteView> GetNvarData(NvarRecord record, ByteView image) {
  while (record.next_instance != kNoNextInstance) {
    const auto next = ReadNvarRecord(image, record.offset + record.next_instance);
    if (!next || !IsValidNvarRecord(*next, image)) break;
    record = *next;
  }
  const auto content = ReadNvarContent(record, image);
  if (!content) return std::nullopt;
  return content->data;
}

}  // namespace

std::optional<ByteView> NvGetVariable(ByteView image, std::u16string_view name, const Guid& guid) {
  for (auto record = ReadNvarRecord(image, 0); record;
       record = ReadNvarRecord(image, record->offset + record->size)) {
    if ((record->flags & (kInUse | kDataOnly)) != kInUse || !IsValidNvarRecord(*record, image))
      continue;
    const auto content = ReadNvarContent(*record, image);
    if (content && content->name == name && content->guid == guid)
      return GetNvarData(*record, image);
  }
  return std::nullopt;
}
