/*
 * Each test stores an image of device groups, runs discovery against a fake legacy BIOS and checks
 * what is stored, shown in the menu and ranked at a boot. An image entry is a table slot in its
 * low byte, with 0xFF in the high byte when the device is disabled. Tests that edit in setup load
 * the variable cache first, select an option, write rows by their byte offset in the cached image
 * and then save. Those that load defaults call LoadDefaults before LoadVariableCache. The fake
 * BIOS copies its table's priorities at each boot, so the last element of bios.boots shows what
 * the latest launch ranked.
 */
#include "engine/boot/legacy_devices.h"

#include "engine/base/defaults.h"
#include "engine/base/hooks.h"
#include "engine/base/model.h"
#include "engine/base/value_cache.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_hooks.h"
#include "engine/boot/boot_launch.h"
#include "engine/boot/boot_names.h"
#include "engine/boot/option_deletion.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/order_save.h"
#include "platform/base/variables.h"
#include "tests/engine/boot/legacy_fixture.h"

namespace {

TEST_F(LegacyDevices, GroupsFollowTheOptionsWithTheirDisabledDevicesLast) {
  Disable({1, 3});
  // Device 5 is marked in the image, but its path is not on the disabled list, so it comes back
  // enabled. In the hard-disk group each enabled entry is swapped to the front: with ~ for
  // disabled, {~1, 2, ~3, 4} becomes {2, ~1, ~3, 4} and then {2, 4, ~3, ~1}, which leaves the
  // disabled ones in reverse.
  Discover({kHardDisk, 1, kCdRom},
           Image({{kCdRom, {0xFF05}}, {kHardDisk, {0xFF01, 2, 0xFF03, 4}}}));
  EXPECT_EQ(Stored(), Image({{kHardDisk, {2, 4, 0xFF03, 0xFF01}}, {kCdRom, {5}}}));
  // Option 2 has type 1, for which the image holds no group, so it drops out of the boot order.
  EXPECT_EQ(ReadBootOrder(), (Numbers{1, 3}));
  EXPECT_EQ(firmware.variables.Get(u"LegacyDev", kLegacyDevOrderGuid), (Bytes{2, 0}));
  // Menu items count from 0 over the stored devices, so item 1 is device 4 and item 2 is device 3.
  EXPECT_FALSE(IsBootMenuItemDisabled(1, BootMenuOrder::Discovery, BootValues::Setup));
  EXPECT_TRUE(IsBootMenuItemDisabled(2, BootMenuOrder::Discovery, BootValues::Setup));
  EXPECT_TRUE(IsError(DeleteBootOption(1)));

  // Ranks run on across the groups in the order that is passed: device 5 of option 3 gets 0, then
  // devices 2 and 4 of option 1 get 1 and 2. Device 0 is in no group and stays unranked.
  LaunchBootOption(3, Numbers{3, 1});
  EXPECT_EQ(bios.boots, (std::vector<Numbers>{{kUnranked, kNever, 1, kNever, 2, 0}}));
}

TEST_F(LegacyDevices, ADeviceDisabledInSetupStaysDisabledAfterTheNextStart) {
  const Bytes image = Image({{kHardDisk, {1, 2, 3}}});
  Discover({kHardDisk}, image);
  ASSERT_EQ(LoadVariableCache(), Status::Success);
  SelectLegacyOption(0);
  const uint16_t marker = LoadOptions().boot.disabled_marker;
  // A group starts with a 4-byte type and a 2-byte length, so its rows begin at byte 6 and byte 8
  // is the second row, device 2. Disabling it moves device 3 up.
  ASSERT_EQ(SetQuestionNumber(VariableIndex::LegacyDevOrder, 8, 2, marker), Status::Success);
  ASSERT_EQ(SaveLegacyDevOrder(), Status::Success);
  EXPECT_EQ(Stored(), Image({{kHardDisk, {1, 3, 0xFF02}}}));
  EXPECT_EQ(firmware.variables.Get(kDisabledDevsName, kBootManagerGuid),
            ToVector(PathOf(2).View()));

  // The mark survives a second discovery because the save also put the device's path on the
  // disabled list.
  DiscoverBootOptions();
  EXPECT_EQ(Stored(), Image({{kHardDisk, {1, 3, 0xFF02}}}));
  ASSERT_EQ(LoadVariableCache(), Status::Success);
  // Byte 10 is the third row, which shows the marker after the save. Choosing device 2 there
  // enables it again and empties the list of disabled paths.
  ASSERT_EQ(SetQuestionNumber(VariableIndex::LegacyDevOrder, 10, 2, 2), Status::Success);
  ASSERT_EQ(SaveLegacyDevOrder(), Status::Success);
  EXPECT_TRUE(firmware.variables.Get(kDisabledDevsName, kBootManagerGuid).empty());
  DiscoverBootOptions();
  EXPECT_EQ(Stored(), Image({{kHardDisk, {1, 3, 2}}}));
}

TEST_F(LegacyDevices, AreNamedByTheirOwnTextOrByWhereTheyAre) {
  // A real-mode address: 0xC000 * 16 + 0x10 = 0xC0010, where the next line puts the four letters
  // of the text, lowest byte first.
  bios.table[2].description_segment = 0xC000;
  bios.table[2].description_offset = 0x10;
  firmware.hardware.Set(RegisterSpace::Memory, 0xC0010, 4, 0x6B736944);
  bios.table[3].type = efi::BbsDeviceType::Usb;
  // With no handle there is no device path to tell the place from, so the name falls back to
  // "Unknown".
  bios.table[4].handle = nullptr;
  Discover({kHardDisk}, Image({{kHardDisk, {2, 0, 3, 4}}}));
  EXPECT_EQ(GetBootOptionName(*FindBootOption(1)), u"Disk");
  // Device 0's path holds 1 for the channel and 0 for the drive, which read as secondary and
  // master.
  EXPECT_EQ(GetBootMenuItemName(1, BootMenuOrder::Discovery), u"Secondary Master HDD");
  EXPECT_EQ(GetBootMenuItemName(2, BootMenuOrder::Discovery), u"USB 3 USB");
  EXPECT_EQ(GetBootMenuItemName(3, BootMenuOrder::Discovery), u"Unknown HDD");

  // Setup shows the first device as disabled.
  Values().current.at(VariableIndex::LegacyDevOrder) = Image({{kHardDisk, {0xFFFF, 0, 3, 4}}});
  Hii().platform_language_cache = "fr-FR";
  // The option takes its name from the first row of setup's copy, here a disabled one, in the
  // cached language.
  EXPECT_EQ(GetBootOptionName(*FindBootOption(1)), u"Désactivé dans l'ordre BBS");
}

TEST_F(LegacyDevices, AMenuItemBootsItsDeviceFirstAndTheOthersAreRetried) {
  // The fake BIOS fails every boot, so control comes back to the launch and the hook gets its
  // turn.
  const HookTable hooks{.after_legacy_boot = {{RetryLegacyBoot}}};
  Engine().hook_table = &hooks;
  Discover({kHardDisk, kHardDisk}, Image({{kHardDisk, {1, 2}}, {kHardDisk, {3, 4, 5}}}));
  EXPECT_EQ(CountBootMenuItems(), 5);
  // Five items are numbered 0 to 4, so 5 is one past the end and nothing boots.
  EXPECT_EQ(LaunchBootMenuItem(5), Status::OutOfResources);
  EXPECT_EQ(LaunchBootMenuItem(4), Status::DeviceError);
  ASSERT_EQ(bios.boots.size(), 3U);
  // Item 4 is device 5, the last of option 2. It takes rank 0, and the other devices follow from
  // rank 1 in the order of their options.
  EXPECT_EQ(bios.boots[0], (Numbers{kUnranked, 1, 2, 3, 4, 0}));
}

TEST_F(LegacyDevices, ADisabledDeviceIsNeverBootedEvenWhenItIsChosen) {
  Disable({3, 4, 5});
  Discover({kHardDisk}, Image({{kHardDisk, {1, 2, 0xFF03, 0xFF04, 0xFF05}}}));
  // What the legacy BIOS says by the time of the boot: its lowest device stays disabled, and a
  // slot whose device has gone holds nothing to rank.
  bios.table[4].priority = kLowest;
  bios.table[5].priority = kNoDevice;
  // Item 2 is device 3, which is disabled.
  EXPECT_EQ(LaunchBootMenuItem(2), Status::DeviceError);
  ASSERT_EQ(bios.boots.size(), 1U);
  // Rank 0 is left unused, since the chosen device may not have it; devices 1 and 2 start at 1.
  // Device 4 goes from the lowest priority to kNever, while the empty slot 5 keeps its value.
  EXPECT_EQ(bios.boots[0], (Numbers{kUnranked, 1, 2, kNever, kNever, kNoDevice}));

  // Nor is a device chosen from a slot that has gone.
  EXPECT_EQ(LaunchBootMenuItem(1), Status::DeviceError);
  bios.table[2].priority = kNoDevice;
  // The slot is looked at again at launch, not just at discovery, and an empty one ends the launch
  // before the BIOS is called, so the count of boots stays at 2.
  EXPECT_EQ(LaunchBootMenuItem(1), Status::Unsupported);
  EXPECT_EQ(bios.boots.size(), 2U);
}

TEST_F(LegacyDevices, ACorruptGroupIsDroppedAndRanksNothing) {
  // The first group is whole: length 4 covers itself and one entry. The second claims 6, room for
  // two entries, and the image ends after one.
  const Bytes overrun{2, 0, 0, 0, 4, 0, 1, 0, 3, 0, 0, 0, 6, 0, 2, 0};
  // A length counts its own two bytes, so 1 is less than a group without entries would have.
  const Bytes too_short{2, 0, 0, 0, 1, 0, 1, 0};
  for (const auto& [image, kept] :
       {std::pair{overrun, Image({{kHardDisk, {1}}})}, std::pair{too_short, Bytes()}}) {
    Discover({kHardDisk, kCdRom}, image);
    EXPECT_EQ(Stored(), kept);
    LaunchBootOption(2);
    // Option 2 has no group left, so its boot ranks nothing. The parentheses make six copies of
    // the value; braces would make a list of two numbers.
    EXPECT_EQ(bios.boots.back(), Numbers(6, kUnranked));
  }
}

TEST_F(LegacyDevices, AnEntryOfNoDeviceHasNoRowAndKeepsItsPlace) {
  // Past the table's end, or a slot that the legacy BIOS ignores: neither is shown as a row.
  bios.table[3].priority = kNoDevice;
  // The table has slots 0 to 5, so 6 and 7 lie past its end, and slot 3 has just been emptied.
  const Bytes image = Image({{kHardDisk, {1, 6, 3, 2}}, {kCdRom, {0xFF07, 5}}});
  Discover({kHardDisk, kCdRom}, image);
  EXPECT_EQ(Stored(), image);
  EXPECT_EQ(ReadBootOrder(), (Numbers{1, 2}));
  // Devices 1, 2 and 5 are the ones that can be shown.
  EXPECT_EQ(CountBootMenuItems(), 3);
  LaunchBootOption(1, Numbers{1, 2});
  // The entries 6 and 3 use up no rank: device 1 gets 0, device 2 gets 1 and device 5, in the next
  // group, gets 2.
  EXPECT_EQ(bios.boots.back(), (Numbers{kUnranked, 0, 1, kNoDevice, kUnranked, 2}));

  // Setup swaps the two rows that it shows, around the entries that it does not.
  ASSERT_EQ(LoadVariableCache(), Status::Success);
  SelectLegacyOption(0);
  // Setup's copy puts the devices that are there first, so that rows and entries line up, and the
  // hidden entries behind them.
  EXPECT_EQ(CachedLegacyGroup(*FindBootOption(1))->entries, (Numbers{1, 2, 6, 3}));
  // Writing device 2 into the first row swaps it with device 1, the row's former device.
  ASSERT_EQ(SetQuestionNumber(VariableIndex::LegacyDevOrder, 6, 2, 2), Status::Success);
  ASSERT_EQ(SaveLegacyDevOrder(), Status::Success);
  // The rows 2 and 1 fill the places that devices 1 and 2 had, the first and the last, and 6 and 3
  // stay between them.
  EXPECT_EQ(Stored(), Image({{kHardDisk, {2, 6, 3, 1}}, {kCdRom, {0xFF07, 5}}}));

  bios.table[3].priority = 3;
  Discover({kHardDisk, kCdRom}, Stored());
  LaunchBootOption(1);
  // Device 3 is back and is ranked at the place it kept, between 2 and 1. With no order passed,
  // option 2's device 5 stays unranked.
  EXPECT_EQ(bios.boots.back(), (Numbers{kUnranked, 2, 0, 1, kUnranked, kUnranked}));
}

TEST_F(LegacyDevices, AnOptionWhoseDevicesHaveAllGoneKeepsItsPlaceUntilTheyComeBack) {
  const Bytes image = Image({{kCdRom, {3, 0xFF04}}, {kHardDisk, {1, 2}}});
  Disable({4});
  SetOrder({2, 1});
  bios.table[3].priority = kNoDevice;
  bios.table[4].priority = kNoDevice;
  for (int boot = 0; boot < 2; ++boot) {
    // The second round starts from what the first one stored, which shows that discovery does not
    // wear the empty group away.
    Discover({kHardDisk, kCdRom}, boot == 0 ? image : Stored());
    EXPECT_EQ(ReadBootOrder(), (Numbers{2, 1}));
    EXPECT_EQ(Stored(), Image({{kCdRom, {3, 0xFF04}}, {kHardDisk, {1, 2}}}));
    EXPECT_EQ(firmware.variables.Get(u"LegacyDev", kLegacyDevOrderGuid), (Bytes{2, 0}));
    EXPECT_EQ(CountBootMenuItems(), 2);
    // With no device to be named after, the option shows its own description.
    EXPECT_EQ(GetBootOptionName(*FindBootOption(2)), u"Legacy");
  }
  // Setup saves the order around the group that it does not show.
  ASSERT_EQ(LoadVariableCache(), Status::Success);
  SelectLegacyOption(0);
  // The CD/DVD group takes 10 bytes: 4 of type, 2 of length and 2 entries of 2. The hard-disk rows
  // therefore start at 10 + 6 = 16.
  ASSERT_EQ(SetQuestionNumber(VariableIndex::LegacyDevOrder, 16, 2, 2), Status::Success);
  ASSERT_EQ(SetQuestionNumber(VariableIndex::LegacyDevOrder, 18, 2, 1), Status::Success);
  ASSERT_EQ(SaveLegacyDevOrder(), Status::Success);
  EXPECT_EQ(Stored(), Image({{kCdRom, {3, 0xFF04}}, {kHardDisk, {2, 1}}}));
  Bytes defaults = Image({{kHardDisk, {1, 2}}, {kCdRom, {3}}});
  ArrangeLegacyGroupsByBootOrder(defaults);
  // The boot order is {2, 1}, so option 2's CD/DVD group moves to the front.
  EXPECT_EQ(defaults, Image({{kCdRom, {3}}, {kHardDisk, {1, 2}}}));

  // The boot passes over it.
  firmware.script.RunUntilHalt([this] {
    // Halting from inside the boot ends the flow at its first boot, so one number is recorded:
    // option 1, though option 2 comes first in the order.
    bios.on_boot = [this] { firmware.script.Halt(); };
    RunBootFlow();
  });
  EXPECT_EQ(bios.booted, Numbers{1});

  bios.table[3].priority = 3;
  Discover({kHardDisk, kCdRom}, Stored());
  EXPECT_EQ(ReadBootOrder(), (Numbers{2, 1}));
  EXPECT_EQ(CountBootMenuItems(), 3);
  // Items are listed in discovery order, so option 2's device follows the two of option 1. The
  // "HDD" comes from the table's device type, not from the CD/DVD group that holds the entry.
  EXPECT_EQ(GetBootMenuItemName(2, BootMenuOrder::Discovery), u"USB 3 HDD");
}

TEST_F(LegacyDevices, AnOptionTakesAGroupWithDevicesBeforeOneWhoseDevicesHaveGone) {
  bios.table[3].priority = kNoDevice;
  Discover({kHardDisk}, Image({{kHardDisk, {3}}, {kHardDisk, {1, 2}}}));
  // The one hard-disk option takes the second group, and the group that no option takes is
  // dropped.
  EXPECT_EQ(Stored(), Image({{kHardDisk, {1, 2}}}));
  EXPECT_EQ(CountBootMenuItems(), 2);
}

TEST_F(LegacyDevices, DefaultsLoadedWhileAnOptionsDevicesHaveAllGoneAreSavedAndBooted) {
  constexpr Guid kDefaultLegacyOrderGuid = "3C4EAD08-45AE-4315-8D15-A60EAA8CAF69"_guid;
  // Both images take 20 bytes, the defaults as 12 + 8 and the stored order as 10 + 10. Defaults of
  // another size would not be loaded.
  firmware.variables.Set(u"DefaultLegacyDevOrder", kDefaultLegacyOrderGuid,
                         Image({{kHardDisk, {4, 1, 2}}, {kCdRom, {3}}}));
  SetOrder({2, 1});
  bios.table[3].priority = kNoDevice;
  bios.table[4].priority = kNoDevice;
  Discover({kHardDisk, kCdRom}, Image({{kCdRom, {3, 0xFF04}}, {kHardDisk, {1, 2}}}));
  ASSERT_EQ(LoadDefaults(), Status::Success);
  ASSERT_EQ(LoadVariableCache(), Status::Success);
  // Setup's rows are the devices that are there.
  const Bytes defaults = Image({{kCdRom, {3}}, {kHardDisk, {1, 2, 4}}});

  // Until they are saved, a boot from setup and setup's copy after they are discarded find the
  // groups where they are stored.
  LoadOptimizedDefaults();
  // The groups follow the boot order, and device 4, which is not there, moves behind the rows of
  // its group.
  EXPECT_EQ(CopyCacheEntry(VariableIndex::LegacyDevOrder), defaults);
  // In setup's copy the hard-disk group now starts at byte 8, but in the stored image still at
  // byte 10. A boot has to read the stored image at the stored offset.
  LaunchBootOption(1);
  EXPECT_EQ(bios.boots.back(), (Numbers{kUnranked, 0, 1, kNoDevice, kNoDevice, kUnranked}));
  LoadPreviousValues();
  EXPECT_EQ(CachedLegacyGroup(*FindBootOption(1))->entries, (Numbers{1, 2}));

  // Device 4 keeps the place that the defaults give it.
  LoadOptimizedDefaults();
  EXPECT_EQ(SaveLegacyDevOrder(), Status::Success);
  EXPECT_EQ(Stored(), Image({{kCdRom, {3}}, {kHardDisk, {4, 1, 2}}}));
  LaunchBootOption(1);
  // Device 4 is first in the stored group but has gone, so device 1 still gets rank 0.
  EXPECT_EQ(bios.boots.back(), (Numbers{kUnranked, 0, 1, kNoDevice, kNoDevice, kUnranked}));
}

TEST_F(LegacyDevices, ADeviceGoneForABootKeepsItsPlaceAndItsMark) {
  Disable({1});
  bios.table[1].priority = kNoDevice;
  Discover({kHardDisk}, Image({{kHardDisk, {2, 0xFF01, 3}}}));
  EXPECT_EQ(Stored(), Image({{kHardDisk, {2, 0xFF01, 3}}}));
  EXPECT_EQ(CountBootMenuItems(), 2);

  // Setup edits the rows of the devices that are there, and its save keeps the one that is not.
  ASSERT_EQ(LoadVariableCache(), Status::Success);
  SelectLegacyOption(0);
  const uint16_t marker = LoadOptions().boot.disabled_marker;
  EXPECT_EQ(CachedLegacyGroup(*FindBootOption(1))->entries, (Numbers{2, 3, 0xFF01}));
  // Disabling the first row, device 2, moves device 3 up. The entry 0xFF01 has no row, so the edit
  // leaves it where it is.
  ASSERT_EQ(SetQuestionNumber(VariableIndex::LegacyDevOrder, 6, 2, marker), Status::Success);
  EXPECT_EQ(CachedLegacyGroup(*FindBootOption(1))->entries, (Numbers{3, marker, 0xFF01}));
  ASSERT_EQ(SaveLegacyDevOrder(), Status::Success);
  // Devices 2 and 3 had the first and third places, and the new rows, 3 and then disabled 2, go
  // back into those two.
  EXPECT_EQ(Stored(), Image({{kHardDisk, {3, 0xFF01, 0xFF02}}}));
  Bytes paths = ToVector(PathOf(2).View());
  // The path of the device that is there comes first, and the one kept for the device that has
  // gone follows.
  AppendBytes(paths, PathOf(1).View());
  EXPECT_EQ(DisabledPaths(), paths);

  bios.table[1].priority = 1;
  Discover({kHardDisk}, Stored());
  EXPECT_EQ(Stored(), Image({{kHardDisk, {3, 0xFF01, 0xFF02}}}));
  LaunchBootOption(1);
  // Device 1 is back with both its mark and its path, so it stays out of the boot.
  EXPECT_EQ(bios.boots.back(), (Numbers{kUnranked, kNever, kNever, 0, kUnranked, kUnranked}));
}

TEST_F(LegacyDevices, SetupsOrderGoesBackAroundTheEntriesOfGoneDevices) {
  bios.table[3].priority = kNoDevice;
  bios.table[4].priority = kNoDevice;
  const auto table = BbsTable::Get();
  struct Case {
    Numbers shown, stored, placed;
  };
  for (const auto& [shown, stored, placed] : {
           // The entries of gone devices, 3 and 0xFF04, return to their stored places, the second
           // and fourth; the others, 2 and 1, fill the rest in the shown order.
           Case{{2, 1, 3, 0xFF04}, {1, 3, 2, 0xFF04}, {2, 3, 1, 0xFF04}},
           // Other entries of gone devices, or another length: defaults, which have no places.
           Case{{2, 1, 4}, {1, 3, 2}, {2, 1, 4}},
           Case{{2, 1, 3}, {1, 3, 2, 4}, {2, 1, 3}},
       }) {
    EXPECT_EQ(RestoreGonePlaces({0, kHardDisk, shown}, {0, kHardDisk, stored}, *table).entries,
              placed);
  }
}

TEST_F(LegacyDevices, DefaultsAreArrangedLikeTheGroupsInUse) {
  constexpr Guid kOrderChanged = "1B6BC809-C986-4937-934F-1EA58622FE50"_guid;
  // Both groups have the hard-disk type. What tells them apart is where their devices are: 1 and 2
  // are on USB ports and 0 is an IDE drive.
  Discover({kHardDisk, kHardDisk}, Image({{kHardDisk, {2, 1}}, {kHardDisk, {0}}}));
  const Bytes defaults = Image({{kHardDisk, {0}}, {kHardDisk, {1, 2}}});
  const Bytes arranged = Image({{kHardDisk, {1, 2}}, {kHardDisk, {0}}});
  EXPECT_EQ(ArrangeDefaultLegacyOrder(defaults), arranged);
  // The size fits, 18 bytes on both sides, but the CD/DVD group matches nothing that is stored, so
  // the stored order stands in for the defaults.
  EXPECT_EQ(ArrangeDefaultLegacyOrder(Image({{kCdRom, {0}}, {kHardDisk, {1, 2}}})), Stored());
  // With 8 bytes against 18 there are no defaults at all.
  EXPECT_FALSE(ArrangeDefaultLegacyOrder(Image({{kHardDisk, {0}}})));

  Bytes image = Stored();
  ArrangeLegacyGroupsByBootOrder(image);
  // The image was already in order, and the notice of a change is installed when something moves.
  EXPECT_EQ(firmware.handles.InstallCount(kOrderChanged), 0U);
  image = defaults;
  ArrangeLegacyGroupsByBootOrder(image);
  EXPECT_EQ(image, arranged);
  EXPECT_EQ(firmware.handles.InstallCount(kOrderChanged), 1U);
}

TEST_F(LegacyDevices, AGroupThatDoesNotParseIsDroppedAndTheOthersStayAndBoot) {
  // The CD/DVD group's length runs past the variable's end.
  Bytes image = Image({{kHardDisk, {1, 0xFF02}}});
  AppendBytes(image, Bytes{3, 0, 0, 0, 0x20, 0, 3, 0});
  Disable({2});
  // These 10 bytes match the stored order as discovery leaves it, without the 8 bytes of the
  // malformed group.
  SetDefaults(Image({{kHardDisk, {2, 1}}}));
  Discover({kHardDisk, kCdRom}, image);
  EXPECT_NE(firmware.debug_text.find("LegacyDevOrder: the group of type 3 at byte 10 is malformed"),
            std::string::npos);
  EXPECT_EQ(Stored(), Image({{kHardDisk, {1, 0xFF02}}}));
  EXPECT_EQ(ReadBootOrder(), (Numbers{1}));
  LaunchBootOption(1, Numbers{1});
  EXPECT_EQ(bios.boots.back(), (Numbers{kUnranked, 0, kNever, kUnranked, kUnranked, kUnranked}));
  bios.table[2].priority = 2;  // The legacy BIOS ranks afresh at the next start.

  // Load Optimized Defaults repairs it.
  ASSERT_EQ(LoadDefaults(), Status::Success);
  ASSERT_EQ(LoadVariableCache(), Status::Success);
  LoadOptimizedDefaults();
  ASSERT_EQ(SaveLegacyDevOrder(), Status::Success);
  EXPECT_EQ(Stored(), Image({{kHardDisk, {2, 1}}}));
  LaunchBootOption(1, Numbers{1});
  // Saving the defaults also took away device 2's mark, so it is now ranked first.
  EXPECT_EQ(bios.boots.back(), (Numbers{kUnranked, 1, 0, kUnranked, kUnranked, kUnranked}));
}

TEST_F(LegacyDevices, DefaultsThatGiveADeviceToAnOptionWhoseDevicesHaveGoneKeepEveryOption) {
  SetOrder({2, 1});
  bios.table[3].priority = kNoDevice;
  bios.table[4].priority = kNoDevice;
  Disable({4});
  // The sizes match at 20 bytes, but devices 2 and 3 change places between the two options.
  SetDefaults(Image({{kHardDisk, {1, 3}}, {kCdRom, {2, 4}}}));
  Discover({kHardDisk, kCdRom}, Image({{kCdRom, {3, 0xFF04}}, {kHardDisk, {1, 2}}}));
  ASSERT_EQ(LoadDefaults(), Status::Success);
  ASSERT_EQ(LoadVariableCache(), Status::Success);
  LoadOptimizedDefaults();
  // Setup shows device 2 in the CD/DVD option's group, which had no rows.
  SelectLegacyOption(1);
  // One row for each option: device 1 for the hard disks and device 2 for the CD/DVD option.
  EXPECT_EQ(CountBootMenuItems(), 2);
  EXPECT_EQ(CachedLegacyGroup(*FindBootOption(2))->entries, (Numbers{2, 4}));
  EXPECT_EQ(CachedLegacyGroup(*FindBootOption(1))->entries, (Numbers{1, 3}));
  ASSERT_EQ(SaveLegacyDevOrder(), Status::Success);
  EXPECT_EQ(Stored(), Image({{kCdRom, {2, 4}}, {kHardDisk, {1, 3}}}));

  Discover({kHardDisk, kCdRom}, Stored());
  EXPECT_EQ(ReadBootOrder(), (Numbers{2, 1}));
  LaunchBootOption(2, Numbers{2, 1});
  EXPECT_EQ(bios.boots.back(), (Numbers{kUnranked, 1, 0, kNoDevice, kNoDevice, kUnranked}));
}

TEST_F(LegacyDevices, DefaultsLoadedWhileADeviceHasGoneKeepTheirOwnPlaces) {
  bios.table[4].priority = kNoDevice;
  SetDefaults(Image({{kHardDisk, {1, 2, 4}}}));
  Discover({kHardDisk}, Image({{kHardDisk, {4, 2, 1}}}));
  ASSERT_EQ(LoadDefaults(), Status::Success);
  ASSERT_EQ(LoadVariableCache(), Status::Success);
  LoadOptimizedDefaults();
  ASSERT_EQ(SaveLegacyDevOrder(), Status::Success);
  // The stored order and the defaults have the same length and the same gone device. Taking the
  // places from the stored order would give {4, 1, 2}, so they must come from the defaults.
  EXPECT_EQ(Stored(), Image({{kHardDisk, {1, 2, 4}}}));
}

TEST_F(LegacyDevices, ADisabledDriveSeenAtAnotherSlotForOneBootStaysDisabled) {
  Disable({2});
  const efi::Handle own = bios.table[3].handle;
  // Slot 3 now shows the drive that is otherwise at slot 2, and no group has an entry for slot 3.
  bios.table[3].handle = bios.table[2].handle;
  bios.table[2].priority = kNoDevice;
  Discover({kHardDisk}, Image({{kHardDisk, {1, 0xFF02}}}));
  ASSERT_EQ(LoadVariableCache(), Status::Success);
  ASSERT_EQ(SaveLegacyDevOrder(), Status::Success);
  // The entry 0xFF02 has no device now but keeps its mark, so the path has to stay on the list,
  // although a drive with that path is present at slot 3.
  EXPECT_EQ(DisabledPaths(), ToVector(PathOf(2).View()));

  bios.table[3].handle = own;
  bios.table[2].priority = 2;
  Discover({kHardDisk}, Stored());
  EXPECT_EQ(Stored(), Image({{kHardDisk, {1, 0xFF02}}}));
  LaunchBootOption(1);
  EXPECT_EQ(bios.boots.back(), (Numbers{kUnranked, 0, kNever, kUnranked, kUnranked, kUnranked}));
}

TEST_F(LegacyDevices, DuplicateEntriesFoldIntoOneRow) {
  Discover({kHardDisk}, Image({{kHardDisk, {2, 1, 2}}}));
  // The first of the two entries keeps its place. If both stayed, disabling one row would leave
  // the device enabled in the other.
  EXPECT_EQ(Stored(), Image({{kHardDisk, {2, 1}}}));
  EXPECT_EQ(CountBootMenuItems(), 2);
  ASSERT_EQ(LoadVariableCache(), Status::Success);
  SelectLegacyOption(0);
  const uint16_t marker = LoadOptions().boot.disabled_marker;
  ASSERT_EQ(SetQuestionNumber(VariableIndex::LegacyDevOrder, 6, 2, marker), Status::Success);
  ASSERT_EQ(SaveLegacyDevOrder(), Status::Success);
  EXPECT_EQ(Stored(), Image({{kHardDisk, {1, 0xFF02}}}));
  EXPECT_EQ(DisabledPaths(), ToVector(PathOf(2).View()));
  LaunchBootOption(1);
  EXPECT_EQ(bios.boots.back(), (Numbers{kUnranked, 0, kNever, kUnranked, kUnranked, kUnranked}));
}

TEST_F(LegacyDevices, DefaultsWithoutAGroupOfAnOptionsTypeLeaveItTheOneThatSetupHas) {
  Discover({kHardDisk, kCdRom}, Image({{kHardDisk, {1, 2}}, {kCdRom, {3}}}));
  ASSERT_EQ(LoadVariableCache(), Status::Success);
  Bytes defaults = Image({{kHardDisk, {2, 1}}});
  ArrangeLegacyGroupsByBootOrder(defaults);
  // The CD/DVD group is filled in from setup's copy, behind the hard-disk group of 6 + 4 = 10
  // bytes.
  EXPECT_EQ(defaults, Image({{kHardDisk, {2, 1}}, {kCdRom, {3}}}));
  EXPECT_EQ(CachedLegacyGroup(*FindBootOption(2))->offset, 10U);
}

TEST_F(LegacyDevices, AnOptionBootsWhenAnEnabledDeviceFollowsTheMarkOfOneThatHasGone) {
  Disable({4});
  bios.table[4].priority = kNoDevice;
  Discover({kHardDisk, kCdRom}, Image({{kHardDisk, {0xFF04, 1}}, {kCdRom, {3}}}));
  // The marked entry of the gone device stays in front, so the group's first entry does not tell
  // whether the option can boot.
  EXPECT_EQ(Stored(), Image({{kHardDisk, {0xFF04, 1}}, {kCdRom, {3}}}));
  firmware.script.RunUntilHalt([this] {
    bios.on_boot = [this] { firmware.script.Halt(); };
    RunBootFlow();
  });
  // Device 1, behind the mark, is enough for option 1 to boot.
  EXPECT_EQ(bios.booted, Numbers{1});
}

}  // namespace
