#include "board/support/board_settings.h"

#include "board/support/ports.h"
#include "platform/base/events.h"
#include "platform/base/firmware.h"
#include "platform/base/text.h"

namespace {

constexpr uint16_t kSelectorPort = 0x510;
constexpr uint16_t kDataPort = 0x511;
// A transfer's description is given by its address, big-endian, the high half first. Writing the
// low half starts the transfer.
constexpr uint16_t kDmaAddressHighPort = 0x514;
constexpr uint16_t kDmaAddressLowPort = 0x518;
constexpr uint16_t kFeaturesItem = 0x01;
constexpr uint16_t kDirectoryItem = 0x19;
constexpr uint32_t kDmaFeature = 1u << 1;
constexpr uint32_t kMaxEntries = 256;
constexpr int kMaxDmaPolls = 1'000'000;
constexpr std::string_view kNamePrefix = "opt/zelm/";

// Its numbers are big-endian.
struct DirectoryEntry {
  uint32_t size;
  uint16_t item;
  uint16_t reserved;
  uint8_t name[56];
};
static_assert(sizeof(DirectoryEntry) == 64);

// Big-endian too. The device clears the control word when it has done the transfer, and leaves
// only the error bit when it could not.
struct DmaTransfer {
  uint32_t control;
  uint32_t length;
  uint64_t address;
};
static_assert(sizeof(DmaTransfer) == 16);

enum DmaControl : uint32_t { kDmaError = 1, kDmaRead = 2, kDmaSelect = 8 };
constexpr int kDmaItemShift = 16;

struct File {
  uint16_t item;
  uint32_t size;
};

// Holds the device while it lives: the device has one selected item and one read position.
class ConfigurationDevice {
 public:
  ConfigurationDevice() : exclusive_(efi::Tpl::Notify), dma_(Features() & kDmaFeature) {}

  std::optional<File> Find(std::string_view name) {
    const std::string path = std::string(kNamePrefix).append(name);
    uint32_t count = 0;
    if (!Read(kDirectoryItem, MutableBytesOf(count))) return std::nullopt;
    count = std::min(__builtin_bswap32(count), kMaxEntries);
    Bytes directory(sizeof(count) + count * sizeof(DirectoryEntry));
    if (!Read(kDirectoryItem, directory)) return std::nullopt;
    for (uint32_t i = 0; i < count; ++i) {
      const auto entry =
          LoadAt<DirectoryEntry>(directory, sizeof(count) + i * sizeof(DirectoryEntry));
      if (!entry || AsciiFromBytes(entry->name) != path) continue;
      return File{__builtin_bswap16(entry->item), __builtin_bswap32(entry->size)};
    }
    return std::nullopt;
  }

  // Reads the item from its start: all of it in one transfer where the device can.
  bool Read(uint16_t item, MutableByteView bytes) {
    if (dma_) return ReadByDma(item, bytes);
    PortWrite(kSelectorPort, item);
    PortRead(kDataPort, bytes);
    return true;
  }

 private:
  // Little-endian, unlike the rest.
  static uint32_t Features() {
    uint32_t features = 0;
    PortWrite(kSelectorPort, kFeaturesItem);
    PortRead(kDataPort, MutableBytesOf(features));
    return features;
  }

  static bool ReadByDma(uint16_t item, MutableByteView bytes) {
    volatile DmaTransfer transfer{};
    transfer.control = __builtin_bswap32(uint32_t{item} << kDmaItemShift | kDmaSelect | kDmaRead);
    transfer.length = __builtin_bswap32(static_cast<uint32_t>(bytes.size()));
    transfer.address = __builtin_bswap64(reinterpret_cast<uintptr_t>(bytes.data()));
    const auto address = reinterpret_cast<uintptr_t>(&transfer);
    PortWrite(kDmaAddressHighPort, __builtin_bswap32(static_cast<uint32_t>(address >> 32)));
    PortWrite(kDmaAddressLowPort, __builtin_bswap32(static_cast<uint32_t>(address)));
    for (int polls = 0; polls < kMaxDmaPolls; ++polls) {
      const uint32_t control = __builtin_bswap32(transfer.control);
      if ((control & ~uint32_t{kDmaError}) == 0) return control == 0;
    }
    return false;
  }

  RaisedTpl exclusive_;
  bool dma_;
};

size_t PagesFor(size_t size) {
  return (std::max<size_t>(size, 1) + efi::kPageSize - 1) / efi::kPageSize;
}

}  // namespace

std::optional<std::string> BoardSetting(std::string_view name) {
  ConfigurationDevice device;
  const auto file = device.Find(name);
  if (!file) return std::nullopt;
  std::string value(file->size, '\0');
  if (!device.Read(file->item,
                   MutableByteView(reinterpret_cast<uint8_t*>(value.data()), value.size()))) {
    return std::nullopt;
  }
  return value;
}

std::optional<uint64_t> BoardSettingNumber(std::string_view name) {
  const std::u16string text = Widen(BoardSetting(name).value_or(""));
  return text.starts_with(u"0x") ? ParseUnsigned(text.substr(2), 16) : ParseUnsigned(text);
}

// Pages rather than the pool: they need no filling.
std::optional<ByteView> KeepBoardFile(std::string_view name) {
  ConfigurationDevice device;
  const auto file = device.Find(name);
  if (!file) return std::nullopt;
  efi::PhysicalAddress address = 0;
  const Status status =
      BootServices().AllocatePages(efi::AllocateType::AnyPages, efi::MemoryType::BootServicesData,
                                   PagesFor(file->size), &address);
  if (IsError(status)) return std::nullopt;
  const MutableByteView bytes(reinterpret_cast<uint8_t*>(address), file->size);
  if (device.Read(file->item, bytes)) return bytes;
  BootServices().FreePages(address, PagesFor(file->size));
  return std::nullopt;
}
