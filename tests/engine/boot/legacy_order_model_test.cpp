// Random boots of a machine with a hard-disk and a CD/DVD legacy option, held to a plain model of
// what "LegacyDevOrder", setup's rows and the boot's ranks should be after every step.

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/boot/boot_launch.h"
#include "engine/boot/boot_names.h"
#include "engine/values/order_save.h"
#include "tests/engine/boot/legacy_fixture.h"

namespace {

// Slots are numbered 0 to 5, and physical devices are numbered from 0 too, so "no device" needs a
// negative number.
constexpr size_t kSlots = 6;             // Of the fake legacy BIOS's table.
constexpr uint8_t kPastTheTable = 7;     // An entry that no table of this machine has.
constexpr uint16_t kHardDiskOption = 1;  // The options, and the type of each one's group.
constexpr uint16_t kCdOption = 2;
constexpr int kNoDeviceHere = -1;

uint32_t TypeOf(uint16_t option) {
  return option == kHardDiskOption ? kHardDisk : kCdRom;
}

// The model: lists of (type, device, disabled), a device being a slot of the table.
struct Entry {
  uint8_t slot;
  bool disabled;
  bool operator==(const Entry&) const = default;
};
struct Group {
  uint32_t type;
  std::vector<Entry> entries;
  bool operator==(const Group&) const = default;
};
using Order = std::vector<Group>;

// Writes the bytes itself instead of using AppendLegacyGroup, so a mistake there would show as a
// difference. A hard-disk group of 1 and disabled 2 becomes 2 0 0 0, 6 0, 1 0, 2 FF; the length 6
// counts its own two bytes and two entries.
Bytes ImageOf(const Order& order) {
  Bytes image;
  for (const Group& group : order) {
    AppendValue(image, group.type);
    AppendValue(image, static_cast<uint16_t>(2 + 2 * group.entries.size()));
    for (const Entry& entry : group.entries)
      AppendValue(image, static_cast<uint16_t>(entry.slot | (entry.disabled ? 0xFF00 : 0)));
  }
  return image;
}

// What one option shows in setup: its devices that are there, and which of them are enabled, in
// the order of their rows.
struct Rows {
  // Enabled devices are a subset of these and fill the first rows; the rows after them show the
  // disabled marker. Edits change the enabled list and leave this one alone.
  std::vector<uint8_t> devices;
  std::vector<uint8_t> enabled;
};

// Works by rules simple enough to read, without calling the engine. Machine applies each step to
// both sides, and the stored order here stays as it is until a boot or a save, whatever setup
// shows.
struct Model {
  // Slots and devices are kept apart because a device can return at another slot. Entries name
  // slots, while disabled paths name devices.
  std::array<int, kSlots> device_at{};  // The physical device in each slot.
  Order stored;
  Numbers boot_order;
  std::vector<int> disabled_paths;  // The physical devices that "DisabledDevs" names.
  Order defaults;
  size_t defaults_size = 0;  // Of the variable, which may end in a group that does not parse.
  size_t stored_size = 0;
  // Setup.
  std::optional<Order> arranged_defaults;
  // The order behind the rows, including entries that have none. Save needs it to know which
  // places those entries hold.
  Order shown_from;
  // By option number. An option with a group but no present device has an entry with empty lists,
  // while one without a group has no entry; LoadDefaults and Save tell the two apart.
  std::map<uint16_t, Rows> rows;

  // The range is tested first, since an entry such as kPastTheTable would index past the array.
  bool Present(uint8_t slot) const { return slot < kSlots && device_at[slot] != kNoDeviceHere; }
  bool HasAnyPresent(const Group& group) const {
    return std::ranges::any_of(group.entries, [&](Entry entry) { return Present(entry.slot); });
  }
  static Group* GroupOf(Order& order, uint16_t option) {
    for (Group& group : order)
      if (group.type == TypeOf(option)) return &group;
    return nullptr;
  }

  // The first entry of a slot keeps its place and is disabled if one of its duplicates is: {2, 1,
  // ~2} becomes {~2, 1}, with ~ for disabled.
  static Group Folded(Group group) {
    std::vector<Entry> folded;
    for (const Entry entry : group.entries) {
      const auto same = std::ranges::find(folded, entry.slot, &Entry::slot);
      if (same == folded.end()) {
        folded.push_back(entry);
      } else {
        same->disabled = same->disabled || entry.disabled;
      }
    }
    group.entries = folded;
    return group;
  }

  // Enabled devices that are there move to the front of those that are there, as the swap does.
  void PutEnabledFirst(Group& group) const {
    // Places of absent devices are left out, so the swaps below cannot move those entries.
    std::vector<size_t> places;
    for (size_t i = 0; i < group.entries.size(); ++i)
      if (Present(group.entries[i].slot)) places.push_back(i);
    size_t front = 0;
    for (const size_t place : places) {
      // The front never passes the current place, so an entry is not skipped. For {~1, 2, ~3, 4}
      // the result is {2, 4, ~3, ~1}: enabled devices keep their order, disabled ones may not.
      if (!group.entries[place].disabled)
        std::swap(group.entries[places[front++]], group.entries[place]);
    }
  }

  // What discovery should do: options claim groups in boot order, groups that no option claims are
  // dropped, and options left without a group leave the boot order.
  void Boot() {
    Order groups;
    for (const Group& group : stored) groups.push_back(Folded(group));
    Order taken;
    Numbers order;
    for (const uint16_t option : boot_order) {
      auto found = std::ranges::find_if(groups, [&](const Group& group) {
        return group.type == TypeOf(option) && HasAnyPresent(group);
      });
      // A group whose devices have all gone is a second choice, taken when the type has nothing
      // better, so that it keeps its place for their return.
      if (found == groups.end()) found = std::ranges::find(groups, TypeOf(option), &Group::type);
      if (found == groups.end()) continue;
      Group group = *found;
      groups.erase(found);
      for (Entry& entry : group.entries) {
        const bool listed =
            Present(entry.slot) && std::ranges::count(disabled_paths, device_at[entry.slot]) > 0;
        // The list of paths can confirm a mark but does not add one. A marked slot that now holds
        // an unlisted device is enabled, and an absent device keeps its mark, as there is no path
        // to check.
        if (entry.disabled && Present(entry.slot) && !listed) entry.disabled = false;
      }
      PutEnabledFirst(group);
      taken.push_back(group);
      order.push_back(option);
    }
    stored = taken;
    // The size is taken anew, which drops the bytes of a malformed group that MakeWorld may have
    // counted.
    stored_size = ImageOf(stored).size();
    boot_order = order;
  }

  void Show(const Order& order) {
    shown_from = order;
    rows.clear();
    for (const uint16_t option : boot_order) {
      const Group* group = GroupOf(shown_from, option);
      if (!group) continue;
      // Indexing creates the option's entry even if no device below is present.
      Rows& shown = rows[option];
      for (const Entry entry : group->entries) {
        if (!Present(entry.slot)) continue;
        shown.devices.push_back(entry.slot);
        if (!entry.disabled) shown.enabled.push_back(entry.slot);
      }
    }
  }

  // This holds because device 0, the IDE drive, is not placed in this machine: each present device
  // is on a USB port. A group without present devices counts as not USB.
  bool IsUsbGroup(const Group& group) const { return HasAnyPresent(group); }

  void EnterSetup() {
    arranged_defaults.reset();
    // Defaults count when they take as many bytes as the stored order. Bytes of a malformed
    // default group are part of that size, though the group itself is not in the list.
    if (defaults_size > 0 && defaults_size == stored_size) {
      Order remaining;
      for (const Group& group : defaults) remaining.push_back(Folded(group));
      Order result;
      for (const Group& wanted : stored) {
        const auto found = std::ranges::find_if(remaining, [&](const Group& group) {
          // Hard-disk groups must also agree on whether they are USB groups; for CD/DVD the type
          // is enough.
          return group.type == wanted.type &&
                 (wanted.type != kHardDisk || IsUsbGroup(group) == IsUsbGroup(wanted));
        });
        if (found == remaining.end()) continue;
        result.push_back(*found);
        remaining.erase(found);
      }
      // If a stored group found no partner or the lengths do not add up, the stored order itself
      // serves as the defaults.
      arranged_defaults = ImageOf(result).size() == stored_size ? result : stored;
    }
    Show(stored);
  }

  // Every option with a group takes the default group with its first device, else one of its
  // type, else keeps the one that it has.
  void LoadDefaults() {
    // Without usable defaults the key changes nothing, and edits made so far stay.
    if (!arranged_defaults) return;
    Order remaining = *arranged_defaults;
    std::map<uint16_t, Group> chosen;
    const auto take = [&](uint16_t option, auto matches) {
      const auto found = std::ranges::find_if(remaining, matches);
      if (found == remaining.end()) return;
      chosen[option] = *found;
      remaining.erase(found);
    };
    // All options are tried by their first device before one is served by type alone, so a match
    // by type cannot take a group that another option has by device. The default entry must be
    // enabled to match.
    for (const uint16_t option : boot_order) {
      if (!rows.count(option) || rows[option].devices.empty()) continue;
      take(option, [&](const Group& group) {
        return group.type == TypeOf(option) &&
               std::ranges::count(group.entries, Entry{rows[option].devices.front(), false}) > 0;
      });
    }
    for (const uint16_t option : boot_order) {
      if (!rows.count(option) || chosen.count(option)) continue;
      take(option, [&](const Group& group) { return group.type == TypeOf(option); });
    }
    Order result;
    for (const uint16_t option : boot_order) {
      if (!rows.count(option)) continue;
      // The last Show left the option's present group in shown_from, which is still untouched
      // here; Show below replaces it and discards unsaved edits.
      result.push_back(chosen.count(option) ? chosen[option] : *GroupOf(shown_from, option));
    }
    for (const Group& group : remaining) result.push_back(group);
    Show(result);
  }

  void Save() {
    // Saving setup's boot order brings back an option that the last boot dropped for want of a
    // group. It goes to the end and adds no group.
    for (const uint16_t option : {kHardDiskOption, kCdOption}) {
      if (!std::ranges::count(boot_order, option)) boot_order.push_back(option);
    }
    Order saved;
    for (const uint16_t option : boot_order) {
      const Group* from = GroupOf(shown_from, option);
      if (!from) continue;
      const Rows& shown = rows[option];
      // The enabled devices in the order of their rows, then the disabled ones in the order in
      // which they were first shown.
      std::vector<Entry> present;
      for (const uint8_t slot : shown.enabled) present.push_back({slot, false});
      for (const uint8_t slot : shown.devices) {
        if (!std::ranges::count(shown.enabled, slot)) present.push_back({slot, true});
      }
      Group group{from->type, {}};
      auto next = present.begin();
      // Present devices fill the places of present devices and the rest stay put: {1, 6, 3, 2}
      // with slot 3 empty and rows 2, 1 becomes {2, 6, 3, 1}. The iterator cannot run out, as
      // folding left one entry for each slot and each present one has a row.
      for (const Entry entry : from->entries)
        group.entries.push_back(Present(entry.slot) ? *next++ : entry);
      saved.push_back(group);
    }
    stored = saved;
    stored_size = ImageOf(stored).size();
    // Must follow the new stored order and precede any change to the old list, since it reads
    // both.
    SaveDisabledPaths();
    Show(stored);
  }

  // The devices of disabled entries, and the paths of devices that have gone for as long as an
  // entry that has gone keeps its mark.
  void SaveDisabledPaths() {
    std::vector<int> paths;
    bool gone_marked = false;
    std::vector<int> present_devices;
    for (const Group& group : stored) {
      for (const Entry entry : group.entries) {
        // An absent device cannot be matched with its path, so the mark is just noted: some path
        // on the old list may belong to it.
        if (!Present(entry.slot)) {
          gone_marked = gone_marked || entry.disabled;
          continue;
        }
        present_devices.push_back(device_at[entry.slot]);
        if (entry.disabled) paths.push_back(device_at[entry.slot]);
      }
    }
    if (gone_marked) {
      for (const int device : disabled_paths) {
        // Present devices have had their say through their entries. What is left may belong to the
        // marked absent one, and the second count keeps a path from being listed twice. A device
        // seen at a slot that no group has counts as absent here.
        if (!std::ranges::count(present_devices, device) && !std::ranges::count(paths, device))
          paths.push_back(device);
      }
    }
    disabled_paths = paths;
  }

  // Needs one device that is both present and enabled; a marked or absent entry ahead of it does
  // not matter.
  bool IsBootable(uint16_t option) {
    const Group* group = GroupOf(stored, option);
    return group && std::ranges::any_of(group->entries, [&](Entry entry) {
             return Present(entry.slot) && !entry.disabled;
           });
  }

  // The priorities of the table at the boot of the first option that has something to boot.
  std::optional<Numbers> Ranks() {
    const auto first = std::ranges::find_if(boot_order, [&](uint16_t n) { return IsBootable(n); });
    if (first == boot_order.end()) return std::nullopt;
    Numbers ranks(kSlots);
    // What the table holds before the groups are applied: a launch clears ranks left from earlier
    // boots.
    for (size_t slot = 0; slot < kSlots; ++slot)
      ranks[slot] = Present(slot) ? kUnranked : kNoDevice;
    uint16_t next = 0;
    // Options before the first bootable one are not passed to the launch, so even their disabled
    // devices stay kUnranked.
    for (auto option = first; option != boot_order.end(); ++option) {
      const Group* group = GroupOf(stored, *option);
      if (!group) continue;
      for (const Entry entry : group->entries) {
        if (!Present(entry.slot)) continue;
        // A mark overrides a rank already given, and an enabled entry gets a rank if the device
        // has none yet. Skipped entries use up no number, so ranks run 0, 1, 2 without gaps.
        if (entry.disabled) {
          ranks[entry.slot] = kNever;
        } else if (ranks[entry.slot] == kUnranked) {
          ranks[entry.slot] = next++;
        }
      }
    }
    return ranks;
  }
};

// Disabled entries get a tilde, so hard disks 1 and disabled 2 read "{2: 1 ~2}".
std::string Describe(const Order& order) {
  std::string text;
  for (const Group& group : order) {
    text += "{" + std::to_string(group.type) + ":";
    for (const Entry entry : group.entries)
      text += " " + std::string(entry.disabled ? "~" : "") + std::to_string(entry.slot);
    text += "}";
  }
  return text;
}

// Drives the engine and the model side by side from one seed. The test creates it by hand, so
// gtest calls neither SetUp nor TearDown for it, and TestBody is there to make the class concrete.
class Machine : public LegacyDevices {
 public:
  explicit Machine(uint32_t seed) : random_(seed) {
    for (size_t slot = 0; slot < kSlots; ++slot) {
      // Keeps the handle of each physical device, taken while device and slot numbers still agree,
      // for use when a device turns up at another slot.
      const efi::Handle handle = bios.table[slot].handle;  // The table is packed.
      handles_.push_back(handle);
    }
  }
  void TestBody() override {}

  // Returns the number of steps, and stops at the first difference from the model.
  size_t Run(size_t boots) {
    failures_before_ = FailureCount();
    MakeWorld();
    for (size_t boot = 0; boot < boots && !Failed(); ++boot) {
      if (boot > 0) ChangeTable();
      Step("boot", [&] { DiscoverNow(); });
      // Some boots go straight to the launch without setup, but not the last one, which therefore
      // enters setup and saves.
      if (boot + 1 < boots && Chance(20)) {
        Step("launch", [&] { Launch(); });
        continue;
      }
      Step("enter setup", [&] { EnterSetup(); });
      const int edits = Pick(0, 6);
      for (int i = 0; i < edits && !Failed(); ++i) {
        if (Chance(20)) {
          Step("F5", [&] { LoadOptimizedDefaultsNow(); });
        } else {
          Step("edit", [&] { Edit(); });
        }
      }
      // Without a save, the launch below has to use the stored order in spite of the edits.
      if (boot + 1 == boots || Chance(70)) Step("save", [&] { Save(); });
      Step("launch", [&] { Launch(); });
    }
    return steps_;
  }

  std::string Trace() const { return trace_; }
  bool Failed() const { return FailureCount() > failures_before_; }

 private:
  // Counts what the enclosing test has recorded so far, over all machines. Run therefore takes a
  // baseline at its start and Failed compares with it.
  static int FailureCount() {
    return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
  }
  bool Chance(int percent) { return Pick(0, 99) < percent; }
  // Both ends are included. All choices come from the one generator, so adding, removing or
  // reordering a draw changes what each seed does, the kept ones in kFoundSeeds too.
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // Does an action on both sides and compares them. The name goes into the trace before the action
  // runs, so a failing step is the last one in it, and later steps are skipped.
  template <typename Action>
  void Step(const char* name, Action action) {
    if (Failed()) return;
    trace_ += std::string(name) + " ";
    action();
    ++steps_;
    Compare();
  }

  Group RandomGroup(uint32_t type, std::vector<uint8_t>& free_slots, size_t most) {
    Group group{type, {}};
    // The list must not be empty, or the range would be 1 to 0. Slots are drawn without being put
    // back, so no slot appears twice in a group or in two groups of one order.
    const size_t count = Pick(1, static_cast<int>(std::min(most, free_slots.size())));
    for (size_t i = 0; i < count; ++i) {
      const size_t pick = Pick(0, static_cast<int>(free_slots.size()) - 1);
      group.entries.push_back({free_slots[pick], Chance(30)});
      free_slots.erase(free_slots.begin() + pick);
    }
    return group;
  }

  Order RandomOrder(bool with_both) {
    // Seven candidates against at most four for the first group leave three or more for the
    // second.
    std::vector<uint8_t> free_slots{0, 1, 2, 3, 4, 5, kPastTheTable};
    Order order;
    for (const uint32_t type : {kHardDisk, kCdRom}) {
      if (!with_both && Chance(20)) continue;
      if (free_slots.empty()) break;
      order.push_back(RandomGroup(type, free_slots, 4));
    }
    if (Chance(50)) std::ranges::reverse(order);
    return order;
  }

  // A group whose length runs past the variable's end.
  static void AppendCorruptGroup(Bytes& image) {
    // The length claims 0x20 = 32 bytes, its own two included, and four are there.
    AppendBytes(image, Bytes{3, 0, 0, 0, 0x20, 0, 3, 0});
  }

  void MakeWorld() {
    model_.device_at[0] = kNoDeviceHere;
    // Slot 0 starts empty because device 0 is the IDE drive, which IsUsbGroup counts on being
    // absent. A USB device may move into the slot later.
    bios.table[0].priority = kNoDevice;
    for (size_t slot = 1; slot < kSlots; ++slot) {
      const bool there = Chance(80);
      model_.device_at[slot] = there ? static_cast<int>(slot) : kNoDeviceHere;
      bios.table[slot].priority = there ? slot : kNoDevice;
    }
    model_.stored = RandomOrder(true);
    if (Chance(10)) {
      Group& group = model_.stored[Pick(0, static_cast<int>(model_.stored.size()) - 1)];
      // Repeats the first entry's slot, perhaps with another mark, so that discovery has
      // duplicates to fold.
      group.entries.push_back({group.entries.front().slot, Chance(50)});
    }
    Bytes image = ImageOf(model_.stored);
    if (Chance(10)) AppendCorruptGroup(image);
    model_.stored_size = image.size();
    for (const Group& group : model_.stored) {
      for (const Entry entry : group.entries) {
        // Gives each marked, present device its path, so the first discovery finds the marks
        // confirmed. Marks of absent entries start without one.
        if (entry.disabled && model_.Present(entry.slot))
          model_.disabled_paths.push_back(model_.device_at[entry.slot]);
      }
    }
    SetDisabledDevices(model_.disabled_paths);
    model_.boot_order = Chance(50) ? Numbers{1, 2} : Numbers{2, 1};
    SetOrder(model_.boot_order);
    for (const uint16_t option : {kHardDiskOption, kCdOption}) {
      const Numbers node{static_cast<uint16_t>(TypeOf(option)), 0, 0};
      AddOption(option, LoadOption{LoadOption::kActive, u"Legacy",
                                   DevicePath().Append(efi::NodeKind::Bbs, ElementBytes(node))});
    }
    // Discovery is left to the first step of Run, so the engine and the model start from the same
    // raw variables.
    firmware.variables.Set(kLegacyDevOrderName, kLegacyDevOrderGuid, image);
    MakeDefaults();
  }

  void MakeDefaults() {
    // May lack a type, and its size often differs from the stored order's, which covers the cases
    // where defaults are not used.
    model_.defaults = RandomOrder(false);
    Bytes image = ImageOf(model_.defaults);
    if (Chance(10)) AppendCorruptGroup(image);
    model_.defaults_size = image.size();
    SetDefaults(image);
  }

  // Defaults of the stored order's size, so that they are loaded: its devices and a few others,
  // dealt anew among groups of its types. Devices go to other groups, also to an option whose
  // devices have all gone, and groups get other lengths.
  void MakeDefaultsLikeStored() {
    std::vector<uint8_t> slots;
    for (const Group& group : model_.stored)
      for (const Entry entry : group.entries) slots.push_back(entry.slot);
    for (uint8_t& slot : slots) {
      // The range ends at 6, one past the last slot, so an entry of no device can come in. A slot
      // already in use is refused, which keeps the entries distinct.
      const auto other = static_cast<uint8_t>(Pick(0, kSlots));
      if (Chance(25) && !std::ranges::count(slots, other)) slot = other;
    }
    std::ranges::shuffle(slots, random_);
    model_.defaults.clear();
    auto next = slots.begin();
    for (size_t i = 0; i < model_.stored.size(); ++i) {
      const bool last = i + 1 == model_.stored.size();
      const auto left = static_cast<int>(slots.end() - next);
      // The last group takes what is left, so the numbers of groups and entries, and with them the
      // size at 6 bytes a group and 2 an entry, match the stored order. A group may end up empty.
      const int count = last ? left : Pick(0, left);
      Group& group = model_.defaults.emplace_back(Group{model_.stored[i].type, {}});
      for (int n = 0; n < count; ++n) group.entries.push_back({*next++, Chance(30)});
    }
    if (Chance(50)) std::ranges::reverse(model_.defaults);
    const Bytes image = ImageOf(model_.defaults);
    model_.defaults_size = image.size();
    SetDefaults(image);
  }

  void SetDisabledDevices(const std::vector<int>& devices) {
    Bytes paths;
    for (const int device : devices) AppendBytes(paths, PathOf(device).View());
    firmware.variables.Set(kDisabledDevsName, kBootManagerGuid, paths, efi::kVariableNvBs);
  }

  // Devices go, come back, and move to a free slot for a boot.
  void ChangeTable() {
    const int changes = Pick(0, 2);
    for (int i = 0; i < changes; ++i) {
      const size_t slot = Pick(0, kSlots - 1);
      int& device = model_.device_at[slot];
      // A device in the slot leaves; an empty slot gets one that is in no slot, so a device is not
      // in two places. Device 3 may leave slot 3 and come back at slot 0.
      if (device != kNoDeviceHere) {
        device = kNoDeviceHere;
        bios.table[slot].priority = kNoDevice;
        continue;
      }
      std::vector<int> away;
      for (int candidate = 1; candidate < static_cast<int>(kSlots); ++candidate) {
        if (!std::ranges::count(model_.device_at, candidate)) away.push_back(candidate);
      }
      if (away.empty()) continue;
      device = away[Pick(0, static_cast<int>(away.size()) - 1)];
      bios.table[slot].priority = slot;
      // The handle goes with the device, so the slot now shows that device's path and not the one
      // it had before.
      bios.table[slot].handle = handles_[device];
    }
    if (Chance(30)) MakeDefaults();
  }

  // A new start: the legacy BIOS ranks afresh, and setup's values are gone.
  void DiscoverNow() {
    // The previous launch left its ranks in the table, and a slot that kept them would not look
    // like a fresh start.
    for (size_t slot = 0; slot < kSlots; ++slot)
      bios.table[slot].priority = model_.Present(slot) ? slot : kNoDevice;
    Values() = {};
    DiscoverBootOptions();
    model_.Boot();
  }

  void EnterSetup() {
    if (!model_.stored.empty() && Chance(60)) MakeDefaultsLikeStored();
    // The defaults must be in their variable before this call, and they are read before the cache
    // is filled, in the order the other tests use.
    ASSERT_EQ(LoadDefaults(), Status::Success);
    ASSERT_EQ(LoadVariableCache(), Status::Success);
    model_.EnterSetup();
    in_setup_ = true;
  }

  void LoadOptimizedDefaultsNow() {
    LoadOptimizedDefaults();
    model_.LoadDefaults();
  }

  // Moves a device to a row, disables a row or enables a device, as the row's list would.
  void Edit() {
    std::vector<uint16_t> options;
    // Options without rows offer nothing to edit, so if all devices have gone the step does
    // nothing.
    for (const auto& [option, rows] : model_.rows)
      if (!rows.devices.empty()) options.push_back(option);
    if (options.empty()) return;
    const uint16_t option = options[Pick(0, static_cast<int>(options.size()) - 1)];
    Rows& rows = model_.rows[option];
    const uint16_t marker = LoadOptions().boot.disabled_marker;
    const size_t row = Pick(0, static_cast<int>(rows.devices.size()) - 1);
    const uint16_t device = rows.devices[Pick(0, static_cast<int>(rows.devices.size()) - 1)];
    const bool disable = Chance(30);
    const uint16_t value = disable ? marker : device;

    auto& enabled = rows.enabled;
    const auto listed = std::ranges::find(enabled, device);
    if (row < enabled.size()) {
      if (disable) {
        // The rows below move up and a marker appears at the end: {1, 2, 3} without its first row
        // becomes {2, 3}.
        enabled.erase(enabled.begin() + row);
      } else if (listed != enabled.end()) {
        // A device that another enabled row shows trades places with this one: putting 3 into row
        // 0 of {1, 2, 3} gives {3, 2, 1}.
        std::iter_swap(enabled.begin() + row, listed);
      } else {
        // A disabled device takes over the row, and the device that was there becomes disabled.
        enabled[row] = device;
      }
    } else if (!disable) {
      // On a row that shows the marker, the chosen device goes to the end of the enabled ones. If
      // it was among them it moves there: 1 chosen below {1, 2, 3} gives {2, 3, 1}. Choosing the
      // marker on such a row changes nothing.
      if (listed != enabled.end()) enabled.erase(listed);
      enabled.push_back(device);
    }

    // SelectLegacyOption wants the option's place among the legacy options of the engine's list,
    // which is neither its number nor its place in the boot order.
    size_t position = 0;
    for (const BootOption& candidate : LoadOptions().boot.options) {
      if (candidate.number == option) break;
      position += candidate.IsLegacy();
    }
    SelectLegacyOption(position);
    // Looked up for each edit, because loading defaults can move the groups. A group at byte 10
    // has its second row at 10 + 6 + 2 = 18.
    const size_t offset = FindBootOption(option)->legacy_group_offset + 6 + 2 * row;
    trace_ += "(" + std::to_string(option) + " row " + std::to_string(row) + " = " +
              std::to_string(value) + ") ";
    EXPECT_EQ(SetQuestionNumber(VariableIndex::LegacyDevOrder, offset, 2, value), Status::Success);
  }

  void Save() {
    // The boot order goes first, as in the model, since the groups are then saved in its order.
    EXPECT_EQ(SaveBootOrder(), Status::Success);
    EXPECT_EQ(SaveLegacyDevOrder(), Status::Success);
    model_.Save();
    Bytes paths;
    std::vector<int> listed;
    for (const DevicePath& path : ReadDisabledDevicePaths()) {
      for (int device = 0; device < static_cast<int>(kSlots); ++device)
        if (path == PathOf(device)) listed.push_back(device);
    }
    // The order of the paths is left open, but a path listed twice still makes the lists differ.
    std::ranges::sort(listed);
    std::vector<int> expected = model_.disabled_paths;
    std::ranges::sort(expected);
    EXPECT_EQ(listed, expected) << "DisabledDevs";
  }

  void Launch() {
    in_setup_ = false;
    const auto ranks = model_.Ranks();
    if (!ranks) return;
    const auto first =
        std::ranges::find_if(model_.boot_order, [&](uint16_t n) { return model_.IsBootable(n); });
    // The list begins with the option that is launched and leaves out those before it, which have
    // nothing to boot.
    const Numbers order(first, model_.boot_order.end());
    const size_t boots = bios.boots.size();
    LaunchBootOption(*first, order);
    // One launch must lead to exactly one boot; stopping here also avoids reading back() when
    // there was none.
    ASSERT_EQ(bios.boots.size(), boots + 1) << "no boot of " << *first;
    EXPECT_EQ(bios.boots.back(), *ranks) << "ranks";
  }

  void Compare() {
    // Checked after every step, so an edit or loaded defaults that reach the variables before a
    // save show up at once.
    EXPECT_EQ(Stored(), ImageOf(model_.stored))
        << "stored, the model has " << Describe(model_.stored);
    EXPECT_EQ(ReadBootOrder(), model_.boot_order) << "BootOrder";
    if (!in_setup_) return;
    const uint16_t marker = LoadOptions().boot.disabled_marker;
    for (const auto& [option, rows] : model_.rows) {
      const BootOption& boot_option = *FindBootOption(option);
      std::vector<uint8_t> devices;
      for (const LegacyDevice& device : boot_option.legacy_devices)
        devices.push_back(device.bbs_index);
      EXPECT_EQ(devices, rows.devices) << "devices of " << option;
      const auto group = CachedLegacyGroup(boot_option);
      ASSERT_TRUE(group) << "no group for " << option;
      // Cuts off the entries behind the rows, which belong to absent devices and are checked
      // through the stored image.
      Numbers shown(group->entries.begin(),
                    group->entries.begin() + std::min(group->entries.size(), devices.size()));
      Numbers expected(rows.enabled.begin(), rows.enabled.end());
      // Pads the enabled devices with markers up to the number of rows: two enabled out of three
      // gives two devices and one marker.
      expected.resize(rows.devices.size(), marker);
      EXPECT_EQ(shown, expected) << "rows of " << option;
    }
  }

  std::mt19937 random_;
  Model model_;
  std::vector<efi::Handle> handles_;
  bool in_setup_ = false;
  size_t steps_ = 0;
  int failures_before_ = 0;
  std::string trace_;
};

// Runs that found a fault, kept as fixed cases: duplicate entries kept as two rows (18), a corrupt
// group that left the whole order unread (10006), rows that kept the stored devices after defaults
// (10010), an option whose devices had gone left without a group by defaults (10029), a gone
// device put back at its stored place over the defaults' (10000), a disabled device's path dropped
// (10037), and a path listed twice in "DisabledDevs" (3400, 10792, 12526).
constexpr uint32_t kFoundSeeds[] = {18, 10006, 10010, 10029, 10000, 10037, 3400, 10792, 12526};
// Random seeds run from 20000 to 20399, clear of the kept ones.
constexpr uint32_t kFirstRandomSeed = 20000;
constexpr uint32_t kRandomRuns = 400;

TEST(LegacyOrderModel, RandomBootsAgreeWithThePlainModel) {
  size_t steps = 0;
  std::vector<uint32_t> seeds(std::begin(kFoundSeeds), std::end(kFoundSeeds));
  for (uint32_t seed = kFirstRandomSeed; seed < kFirstRandomSeed + kRandomRuns; ++seed)
    seeds.push_back(seed);
  size_t failed = 0;
  for (const uint32_t seed : seeds) {
    auto machine = std::make_unique<Machine>(seed);
    steps += machine->Run(5);
    if (machine->Failed()) {
      ADD_FAILURE() << "seed " << seed << ": " << machine->Trace();
      // Stops after three failing seeds. The seed and the trace in the message are enough to
      // replay a run alone.
      if (++failed >= 3) break;
    }
  }
  RecordProperty("steps", std::to_string(steps));
  std::printf("%zu steps\n", steps);
}

}  // namespace
