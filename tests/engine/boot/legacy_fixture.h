// A legacy BIOS of six hard disks whose table a test changes between boots, and an engine with
// legacy options, as the tests of the legacy boot order use them.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/base/defaults.h"
#include "engine/base/model.h"
#include "engine/base/value_cache.h"
#include "engine/boot/bbs_table.h"
#include "engine/boot/legacy_devices.h"
#include "platform/base/variables.h"
#include "platform/uefi/legacy_bios.h"
#include "tests/engine/boot/boot_fixture.h"
#include "tests/fakes/thunk.h"

inline constexpr uint32_t kHardDisk = 2;
inline constexpr uint32_t kCdRom = 3;
// Values that a table entry's priority can have besides a rank. The tests compare whole tables
// against them, so a device that is skipped, disabled or absent must end with exactly its own
// value.
inline constexpr uint16_t kUnranked = efi::BbsEntry::kUnprioritized;
inline constexpr uint16_t kNever = efi::BbsEntry::kDoNotBoot;
inline constexpr uint16_t kLowest = efi::BbsEntry::kLowestPriority;
inline constexpr uint16_t kNoDevice = efi::BbsEntry::kIgnore;

// Entries go in as given, mark included. One group of {1, 2} gives 10 bytes: 4 for the type, 2 for
// the length 6 and 2 for each entry.
inline Bytes Image(const std::vector<std::pair<uint32_t, Numbers>>& groups) {
  Bytes image;
  for (const auto& [type, entries] : groups) AppendLegacyGroup(image, {0, type, entries});
  return image;
}

// Device 0 is an IDE drive, and devices 1 to 5 are on the USB ports of those numbers.
inline DevicePath PathOf(uint8_t device) {
  // The bytes are the channel, 1 for secondary, the drive, 0 for master, and a two-byte unit
  // number.
  if (device == 0) return DevicePath().Append(efi::NodeKind::Atapi, Bytes{1, 0, 0, 0});
  // The port, then the interface number 0. No two devices have the same path, so a path identifies
  // its device.
  return DevicePath().Append(efi::NodeKind::Usb, Bytes{device, 0});
}

// Construction installs the protocol with the two functions that are filled in here; the others
// stay null.
struct FakeLegacyBios : efi::LegacyBios {
  FakeLegacyBios() : LegacyBios{} {
    LegacyBoot = kMethod<efi::LegacyBios, &FakeLegacyBios::Boot>;
    GetBbsInfo = kMethod<efi::LegacyBios, &FakeLegacyBios::Info>;
    for (uint8_t i = 0; i < table.size(); ++i) {
      table[i] = {.priority = i, .type = efi::BbsDeviceType::HardDisk};
      // The handle carries the device's path, which ties a table slot to an entry of the list of
      // disabled paths.
      table[i].handle = Firmware().handles.AddPath(PathOf(i));
    }
    Firmware().handles.Add(kGuid, static_cast<efi::LegacyBios*>(this));
  }

  // Records the boot and then fails it, so that a launch returns to the test. The recording comes
  // before on_boot, which may halt the run. BootCurrent must be set by then, or value() throws.
  Status Boot(const efi::DevicePathNode*, uint32_t, const void*) {
    booted.push_back(ReadVariableAs<uint16_t>(u"BootCurrent", efi::kGlobalVariableGuid).value());
    Numbers& ranks = boots.emplace_back();
    // Braces copy the number out of the packed entry, to which push_back could not bind a
    // reference.
    for (const efi::BbsEntry& entry : table) ranks.push_back(uint16_t{entry.priority});
    if (on_boot) on_boot();
    return Status::DeviceError;
  }

  // Hands out pointers to the live table, not a copy. What a test writes into an entry is what the
  // engine reads, and the engine's ranks land where Boot copies them from. Resizing the vector
  // would leave those pointers dangling.
  Status Info(uint16_t* channel_count, efi::HddInfo** channels, uint16_t* count,
              efi::BbsEntry** entries) {
    *channel_count = 1;
    *channels = channel.data();
    *count = table.size();
    *entries = table.data();
    return Status::Success;
  }

  std::vector<efi::HddInfo> channel{1};
  std::vector<efi::BbsEntry> table{6};
  std::vector<Numbers> boots;  // The priorities at each boot.
  Numbers booted;              // The option of each boot.
  std::function<void()> on_boot;
};

class LegacyDevices : public BootTest {
 protected:
  // Options 1, 2, ... of these types, in this order.
  void Discover(const Numbers& types, const Bytes& image) {
    // Numbers start at 1, and the third word of each node is an empty description. Discovery runs
    // last because it reads the variables written here; disabled paths must be stored before the
    // call.
    uint16_t number = 0;
    for (const uint16_t type : types) {
      const Numbers node{type, 0, 0};
      AddOption(++number, LoadOption{LoadOption::kActive, u"Legacy",
                                     DevicePath().Append(efi::NodeKind::Bbs, ElementBytes(node))});
    }
    firmware.variables.Set(kLegacyDevOrderName, kLegacyDevOrderGuid, image);
    DiscoverBootOptions();
  }

  // Replaces the whole list. Discovery clears the mark of a present device that is not on it.
  void Disable(std::initializer_list<uint8_t> devices) {
    Bytes paths;
    for (const uint8_t device : devices) AppendBytes(paths, PathOf(device).View());
    firmware.variables.Set(kDisabledDevsName, kBootManagerGuid, paths, efi::kVariableNvBs);
  }

  Bytes Stored() const { return firmware.variables.Get(kLegacyDevOrderName, kLegacyDevOrderGuid); }
  Bytes DisabledPaths() const {
    return firmware.variables.Get(kDisabledDevsName, kBootManagerGuid);
  }
  void SetDefaults(const Bytes& image) {
    firmware.variables.Set(u"DefaultLegacyDevOrder", kDefaultLegacyOrderGuid, image);
  }

  // As "Load Optimized Defaults" does, through a question on the legacy order.
  void LoadOptimizedDefaults() {
    const auto handle = reinterpret_cast<efi::HiiHandle>(this);
    // The page is added once, with the fixture's own address as its handle, however often a test
    // loads defaults.
    if (!std::ranges::count(Model().pages, handle, &PageRecord::handle)) {
      PageRecord& page = Model().pages.emplace_back();
      page.handle = handle;
      ControlRecord& order = page.controls.emplace_back();
      order.variable_index = VariableIndex::LegacyDevOrder;
      order.value_width = sizeof(uint16_t);
    }
    LoadDefaultValues(Values().optimized_defaults);
  }

  FakeLegacyBios bios;
};
