/*
 * Checks how CreateFormVariables brings a stored variable in line with the defaults of the current
 * firmware, using a fake variable store and one variable of four bytes. A second variable records
 * which bytes the layout named when the first was last written. Comparing that record with the
 * current one tells a user's choice, which stays, from a byte that had no question before, which
 * takes its default.
 */
#include <gtest/gtest.h>

#include "board/support/form_set.h"
#include "tests/fakes/fake_firmware.h"

namespace {

constexpr Guid kVendor = "5D0F3B8A-61C2-4E97-A4D8-0B7E92C1F346"_guid;
constexpr std::u16string_view kLayoutName = u"SwitchesLayout";

// Questions at bytes 0 to 2; byte 3 holds nothing that the layout names.
constexpr uint8_t kContents[] = {1, 2, 3, 0};
// Bit n stands for byte n, lowest first, so 0b0111 names bytes 0 to 2 and leaves out byte 3.
constexpr uint8_t kNamed[] = {0b0111};
constexpr FormVariable kSwitches{u"Switches", kVendor, efi::kVariableNvBsRt, kContents, kNamed};

TEST(FormVariablesTest, ABytePreviouslyUnnamedTakesItsDefaultAndTheUsersChoicesStay) {
  struct Case {
    const char* what;
    std::optional<Bytes> stored;
    std::optional<Bytes> stored_layout;
    Bytes expected;
  };
  // A byte named now but not in the stored record takes its default: with 0b0011, byte 2 turns
  // from 7 to 3. Byte 3 is not named now and keeps its 7. Without a record the stored bytes all
  // stay, and only the missing tail is filled in, so {9, 9} becomes {9, 9, 3, 0}. An empty record
  // is not a missing one: it names nothing, so bytes 0 to 2 are all reset.
  const Case kCases[] = {
      {"a new machine", std::nullopt, std::nullopt, {1, 2, 3, 0}},
      {"a firmware that kept no layout, and a shorter variable",
       Bytes{9, 9},
       std::nullopt,
       {9, 9, 3, 0}},
      {"a firmware without the question at byte 2", Bytes{9, 9, 7, 7}, Bytes{0b0011}, {9, 9, 3, 7}},
      {"a firmware that named byte 3 too", Bytes{9, 9, 7, 7}, Bytes{0b1111}, {9, 9, 7, 7}},
      {"a record too short for byte 2", Bytes{9, 9, 7, 7}, Bytes{}, {1, 2, 3, 7}},
  };
  for (const Case& each : kCases) {
    SCOPED_TRACE(each.what);
    FakeFirmware firmware;
    if (each.stored) firmware.variables.Set(u"Switches", kVendor, *each.stored);
    if (each.stored_layout) {
      firmware.variables.Set(kLayoutName, kVendor, *each.stored_layout, efi::kVariableNvBs);
    }
    CreateFormVariables({&kSwitches, 1});
    EXPECT_EQ(firmware.variables.Get(u"Switches", kVendor), each.expected);
    const auto* layout = firmware.variables.Find(kLayoutName, kVendor);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->data, Bytes{0b0111});
    EXPECT_EQ(layout->attributes, efi::kVariableNvBs);
  }
}

TEST(FormVariablesTest, AVariableOfTheSameLayoutIsNotWrittenAgain) {
  FakeFirmware firmware;
  firmware.variables.Set(u"Switches", kVendor, {9, 9, 7, 7});
  firmware.variables.Set(kLayoutName, kVendor, {0b0111}, efi::kVariableNvBs);
  CreateFormVariables({&kSwitches, 1});
  // Values put in with Set do not appear in writes, so an empty list means that nothing was
  // written for a matching layout.
  EXPECT_TRUE(firmware.variables.writes.empty());
  EXPECT_EQ(firmware.variables.Get(u"Switches", kVendor), (Bytes{9, 9, 7, 7}));
}

TEST(FormVariablesTest, TheLayoutRecordChangesOnlyWithTheVariable) {
  FakeFirmware firmware;
  firmware.variables.Set(u"Switches", kVendor, {9, 9, 7, 7});
  firmware.variables.Set(kLayoutName, kVendor, {0b0011}, efi::kVariableNvBs);
  firmware.variables.on_write = [](const FakeVariables::Variable&) {
    return Status::OutOfResources;
  };
  CreateFormVariables({&kSwitches, 1});
  // The refused attempt is counted, and no second one for the record may follow. A new record
  // beside the old variable would make the leftover 7 in byte 2 pass for a user's choice at the
  // next start.
  ASSERT_EQ(firmware.variables.writes.size(), 1u);
  EXPECT_EQ(firmware.variables.writes[0].name, u"Switches");
  EXPECT_EQ(firmware.variables.Get(kLayoutName, kVendor), Bytes{0b0011});
}

// The operating system can write a record with runtime access, which would refuse the firmware's
// own for its attributes.
TEST(FormVariablesTest, ALayoutRecordThatTheSystemCouldHaveWrittenCountsAsMissing) {
  FakeFirmware firmware;
  firmware.variables.Set(u"Switches", kVendor, {9, 9, 7, 7});
  // If this record were believed, it would name no byte, and bytes 0 to 2 would fall back to 1, 2,
  // 3.
  firmware.variables.Set(kLayoutName, kVendor, {0}, efi::kVariableNvBsRt);
  CreateFormVariables({&kSwitches, 1});
  EXPECT_EQ(firmware.variables.Get(u"Switches", kVendor), (Bytes{9, 9, 7, 7}));
  const auto* layout = firmware.variables.Find(kLayoutName, kVendor);
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->data, Bytes{0b0111});
  EXPECT_EQ(layout->attributes, efi::kVariableNvBs);
}

TEST(FormVariablesTest, AVolatileVariableKeepsNoLayout) {
  FakeFirmware firmware;
  // The attributes lack the non-volatile bit, so the variable is made anew from its defaults at
  // each start and has no earlier layout to compare with.
  constexpr FormVariable kVolatile{u"Switches", kVendor, efi::kVariableBootServiceAccess, kContents,
                                   kNamed};
  CreateFormVariables({&kVolatile, 1});
  EXPECT_EQ(firmware.variables.Get(u"Switches", kVendor), (Bytes{1, 2, 3, 0}));
  EXPECT_EQ(firmware.variables.Find(kLayoutName, kVendor), nullptr);
}

}  // namespace
