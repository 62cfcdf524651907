#include "board/support/board_settings.h"

#include "board/support/ports.h"
#include "platform/base/events.h"
#include "platform/base/text.h"

namespace {

constexpr uint16_t kSelectorPort = 0x510;
constexpr uint16_t kDataPort = 0x511;
constexpr uint16_t kDirectoryItem = 0x19;
constexpr uint32_t kMaxEntries = 256;

// Its numbers are big-endian.
struct DirectoryEntry {
  uint32_t size;
  uint16_t item;
  uint16_t reserved;
  uint8_t name[56];
};

template <PlainData T>
T ReadNext() {
  T value{};
  PortRead(kDataPort, MutableBytesOf(value));
  return value;
}

}  // namespace

std::optional<std::string> BoardSetting(std::string_view name) {
  const std::string path = std::string("opt/zelm/").append(name);
  const RaisedTpl exclusive(efi::Tpl::Notify);  // The device has one read position.
  PortWrite(kSelectorPort, kDirectoryItem);
  const uint32_t count = std::min(__builtin_bswap32(ReadNext<uint32_t>()), kMaxEntries);
  for (uint32_t i = 0; i < count; ++i) {
    const auto entry = ReadNext<DirectoryEntry>();
    if (AsciiFromBytes(entry.name) != path) continue;
    Bytes value(__builtin_bswap32(entry.size));
    PortWrite(kSelectorPort, __builtin_bswap16(entry.item));
    PortRead(kDataPort, value);
    return std::string(value.begin(), value.end());
  }
  return std::nullopt;
}

std::optional<uint64_t> BoardSettingNumber(std::string_view name) {
  const std::u16string text = Widen(BoardSetting(name).value_or(""));
  return text.starts_with(u"0x") ? ParseUnsigned(text.substr(2), 16) : ParseUnsigned(text);
}
