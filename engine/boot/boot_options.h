// The engine's picture of the Boot#### and Driver#### variables and of their orders.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/boot/legacy_order.h"
#include "platform/base/bytes.h"
#include "platform/base/device_path.h"
#include "platform/uefi/types.h"

struct LegacyDevice {
  uint16_t bbs_index = 0;
  std::u16string name;
};

struct BootOption {
  static constexpr uint32_t kActive = 0x1;
  static constexpr uint32_t kHidden = 0x8;

  bool IsActive() const { return attributes & kActive; }
  bool IsHidden() const { return attributes & kHidden; }
  // A legacy option stands for a group of BBS devices of one type.
  bool IsLegacy() const;

  uint16_t number = 0;
  std::u16string variable_name;  // As stored: its letter case may be unusual.
  uint32_t attributes = 0;
  std::u16string description;
  DevicePath device_path;  // The first path of the option's list.
  DevicePath second_path;  // For a legacy option, the device that it was made for; may be empty.
  Bytes optional_data;
  // A legacy option whose devices have all gone for now still holds its group, so that it keeps
  // its place in "BootOrder"; it has no devices then, and is neither listed nor booted.
  bool has_legacy_group = false;
  // Of the option's group in setup's copy of "LegacyDevOrder". Every step that writes that copy
  // sets it again from what it wrote.
  size_t legacy_group_offset = 0;
  std::vector<LegacyDevice> legacy_devices;
};

// The boot options or the driver options.
struct LoadOptionList {
  BootOption* Find(uint16_t number);

  std::vector<BootOption> options;
  // The highest number that no option uses. Setup's copy of the order holds it in place of every
  // disabled option.
  uint16_t disabled_marker = 0xFFFF;

  // Deleted in setup but still stored, oldest first, each with its former place in `options`.
  struct Deleted {
    size_t position;
    BootOption option;
  };
  std::vector<Deleted> deleted;
};

struct KeyOptionRecord {
  uint16_t number = 0;
  uint16_t scan_code = 0;
  char16_t character = 0;
  uint32_t shift_state = 0;
  uint16_t boot_option = 0;
  uint32_t boot_option_crc = 0;
};

struct LoadOptionState {
  LoadOptionList boot;
  LoadOptionList driver;
  std::vector<KeyOptionRecord> keys;
  std::optional<uint16_t> current_legacy_option;  // See CurrentLegacyGroup.
  // What setup's copy of "LegacyDevOrder" was made from: the stored order, or the defaults being
  // loaded. The save puts the entries of the devices that have gone back where it has them.
  LegacyOrder legacy_shown;
  bool discovery_complete = false;        // Every option has been read, so the orders can be saved.
  bool hide_hidden_boot_options = false;  // A build setting.
};

LoadOptionState& LoadOptions();

// Reads all boot, driver and key options anew and repairs their orders.
Status DiscoverBootOptions();
void RebuildBootOrder();
void RebuildDriverOrder();

// The result is valid until an option is discovered, deleted or put back.
BootOption* FindBootOption(uint16_t number);
BootOption* FindDriverOption(uint16_t number);

// Does nothing unless the build hides hidden options.
void MoveHiddenOptionsLast(LoadOptionList& list, std::span<uint16_t> order);

// Between an order variable's bytes and its option numbers.
inline std::vector<uint16_t> ParseOptionOrder(ByteView bytes) {
  return ToElements<uint16_t>(bytes);
}
inline Bytes OptionOrderBytes(std::span<const uint16_t> order) {
  return ToVector(ElementBytes(order));
}

// "BootOrder" as it is stored; empty when it is missing.
std::vector<uint16_t> ReadBootOrder();
Status WriteBootOrder(std::span<const uint16_t> order);

// "Boot0001", "Driver0001".
std::u16string BootOptionVariableName(uint16_t number);
std::u16string DriverOptionVariableName(uint16_t number);

// Vendor of "BootManager", the number of boot options, and of "DisabledDevs".
inline constexpr Guid kBootManagerGuid = "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid;
inline constexpr char16_t kDisabledDevsName[] = u"DisabledDevs";
// Signalled when the boot order or a legacy group's order is about to change.
inline constexpr Guid kBootOrderChangedEvent = "1B6BC809-C986-4937-934F-1EA58622FE50"_guid;
// The number of boot-menu items.
inline constexpr char16_t kBootNowCountName[] = u"BootNowCount";
inline constexpr Guid kBootNowCountGuid = "052E6EB0-F240-42C5-8309-45874545C6B4"_guid;

// Writes one of the 16-bit variables from which setup's forms learn how many rows to show.
Status PublishCount(std::u16string_view name, const Guid& vendor, size_t count);

// Moves the wanted entries of an order to its front. Only they keep their order.
template <typename Wanted>
void SwapToFront(std::span<uint16_t> order, Wanted wanted) {
  auto front = order.begin();
  for (uint16_t& entry : order) {
    if (wanted(entry)) std::swap(*front++, entry);
  }
}
