#include "engine/base/defaults.h"
#include "engine/base/save.h"
#include "engine/base/variable_index.h"
#include "engine/boot/boot_names.h"
#include "engine/boot/key_options.h"
#include "engine/boot/option_deletion.h"
#include "engine/boot/option_formats.h"
#include "engine/strings/hii_strings.h"
#include "tests/engine/boot/boot_fixture.h"

namespace {

class BootOptions : public BootTest {
 protected:
  void Discover() {
    ASSERT_EQ(DiscoverBootOptions(), Status::Success);
    ASSERT_EQ(LoadVariableCache(), Status::Success);
  }

  static Numbers CachedOrder() {
    return ParseOptionOrder(CopyCacheEntry(VariableIndex::BootOrder));
  }
};

TEST_F(BootOptions, EachNumberGivesOneOptionWhateverItsSpelling) {
  const Bytes other = AddOption(0xFFFE);
  SetGlobal(u"BOOT000A", other);
  SetGlobal(u"boot000b", other);
  AddOption(0xB);
  SetGlobal(u"Boot000b", other);
  SetGlobal(u"Boot00G1", other);
  SetGlobal(u"Driver0002", AddOption(0xFFFF));
  Discover();
  EXPECT_EQ(ReadBootOrder(), (Numbers{0xFFFE, 0xA, 0xB, 0xFFFF}));
  EXPECT_EQ(FindBootOption(0xB)->description, u"Option 11");
  EXPECT_EQ(BootOptionVariableName(0xA), u"BOOT000A");
  EXPECT_EQ(Global(u"DriverOrder"), (Bytes{2, 0}));
  EXPECT_EQ(LoadOptions().boot.disabled_marker, 0xFFFD);
  EXPECT_EQ(LoadOptions().driver.disabled_marker, 0xFFFF);
}

TEST_F(BootOptions, AnOrderThatNeedsNoRepairIsNotWrittenAgain) {
  AddOptions({2, 1});
  Discover();
  const auto writes_of = [this](std::u16string_view name) {
    return std::ranges::count(firmware.variables.writes, name, &FakeVariables::Variable::name);
  };
  EXPECT_EQ(writes_of(u"BootOrder"), 0);
  EXPECT_EQ(writes_of(u"DriverOrder"), 0);  // There is none, and none to delete.

  // One that does need it still is: an odd byte, and a number without its option.
  SetGlobal(u"BootOrder", Bytes{2, 0, 1, 0, 7});
  Discover();
  EXPECT_EQ(Global(u"BootOrder"), (Bytes{2, 0, 1, 0}));
  SetGlobal(u"BootOrder", Bytes{2, 0, 9, 0, 1, 0});
  Discover();
  EXPECT_EQ(Global(u"BootOrder"), (Bytes{2, 0, 1, 0}));
  EXPECT_EQ(writes_of(u"BootOrder"), 2);
}

TEST_F(BootOptions, ABuildCanHideHiddenOptions) {
  LoadOptions().hide_hidden_boot_options = true;
  AddOptions({1, 2, 3});
  AddOption(1, BootOption::kActive | BootOption::kHidden);
  Discover();
  EXPECT_EQ(ReadBootOrder(), (Numbers{2, 3, 1}));
  EXPECT_FALSE(GetBootMenuItemName(2, BootMenuOrder::Setup));
}

TEST_F(BootOptions, SetupsOrderListsTheOptionsThatItLeavesOutLast) {
  AddOptions({1, 2, 3});
  Discover();
  Values().current[VariableIndex::BootOrder] = OptionOrderBytes(Numbers{3, 0xFFFF});
  std::vector<std::u16string> names;
  for (size_t i = 0; auto name = GetBootMenuItemName(i, BootMenuOrder::Setup); ++i) {
    names.push_back(*name);
    EXPECT_EQ(IsBootMenuItemDisabled(i, BootMenuOrder::Setup, BootValues::Setup), i > 0);
    EXPECT_FALSE(IsBootMenuItemDisabled(i, BootMenuOrder::Setup, BootValues::Stored));
  }
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Option 3", u"Option 1", u"Option 2"}));
}

TEST_F(BootOptions, ADeletionIsUndoneByADiscardAndMadeFinalByASave) {
  AddOptions({1, 2, 3});
  Discover();
  EXPECT_EQ(DeleteBootOption(9), Status::NotFound);
  ASSERT_EQ(DeleteBootOption(2), Status::Success);
  Hii().platform_language_cache = "de-DE";
  ASSERT_EQ(DeleteBootOption(1), Status::Success);
  EXPECT_EQ(UpperLayers().boxes.at(0).title, u"SUCCESS");
  EXPECT_EQ(UpperLayers().boxes.at(0).message, u"Boot Option Deleted Successfully");
  EXPECT_EQ(UpperLayers().boxes.at(1).message, u"Startoption erfolgreich gelöscht");
  Hii().platform_language_cache.clear();
  EXPECT_EQ(CachedOrder(), Numbers{3});
  EXPECT_EQ(GetQuestionNumber(VariableIndex::BootOptionCount, 0, 2), 1U);

  LoadPreviousValues();
  EXPECT_EQ(CachedOrder(), (Numbers{1, 2, 3}));
  EXPECT_EQ(GetBootMenuItemName(1, BootMenuOrder::Discovery), u"Option 2");

  ASSERT_EQ(DeleteBootOption(2), Status::Success);
  EXPECT_FALSE(Global(u"Boot0002").empty());
  ASSERT_EQ(SaveAllVariables(), SaveOutcome::Saved());
  EXPECT_TRUE(Global(u"Boot0002").empty());
  LoadPreviousValues();
  EXPECT_EQ(ReadBootOrder(), (Numbers{1, 3}));
  EXPECT_EQ(FindBootOption(2), nullptr);
}

TEST(KeyOption, CombinesItsKeysAndModifiers) {
  Bytes bytes{0x00, 0x12, 0x00, 0x80, 1, 2, 3, 4, 5, 0, 0x13, 0, 0, 0, 0, 0, 'x', 0};
  const auto key = ParseKeyOption(bytes);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->scan_code, 0x13);
  EXPECT_EQ(key->character, u'x');
  EXPECT_EQ(key->shift_state, 0x8000010C);
  EXPECT_EQ(key->boot_option, 5);
  bytes.pop_back();
  EXPECT_FALSE(ParseKeyOption(bytes));
}

}  // namespace

TEST_F(BootOptions, KeySupportIsAnnouncedOnlyWhereTheStoredBitsLackIt) {
  constexpr char16_t kName[] = u"BootOptionSupport";
  struct Case {
    std::optional<uint32_t> stored;
    uint32_t announced;
    size_t writes;
  };
  const Case cases[] = {{std::nullopt, 0x1, 1}, {0x300, 0x301, 1}, {0x301, 0x301, 0}};
  for (const Case& c : cases) {
    firmware.variables.Erase(kName, efi::kGlobalVariableGuid);
    if (c.stored) {
      firmware.variables.Set(kName, efi::kGlobalVariableGuid, ToVector(BytesOf(*c.stored)),
                             efi::kVariableBsRt);
    }
    firmware.variables.writes.clear();
    ScanKeyOptions();
    const auto* announced = firmware.variables.Find(kName, efi::kGlobalVariableGuid);
    ASSERT_NE(announced, nullptr);
    EXPECT_EQ(announced->data, ToVector(BytesOf(c.announced)));
    EXPECT_EQ(announced->attributes, efi::kVariableBsRt);
    EXPECT_EQ(firmware.variables.writes.size(), c.writes) << std::hex << c.announced;
  }
}
