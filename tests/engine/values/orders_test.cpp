#include "engine/base/defaults.h"
#include "engine/base/engine_state.h"
#include "engine/base/save.h"
#include "engine/boot/legacy_devices.h"
#include "engine/boot/option_deletion.h"
#include "engine/boot/order_options.h"
#include "engine/model/conditions.h"
#include "engine/model/control_copies.h"
#include "engine/model/option_lists.h"
#include "engine/model/special_controls.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/order_save.h"
#include "platform/base/load_option.h"
#include "platform/base/text.h"
#include "tests/fixtures/engine/model_fixture.h"

namespace {

using Order = std::vector<uint16_t>;
constexpr uint16_t kOff = 0xFFFF;
constexpr Guid kGlobal = efi::kGlobalVariableGuid;
enum : uint16_t { kOptionCount = 1, kBootSlot, kLanguage, kLegacySlot };

class OrdersTest : public ModelTest {
 protected:
  OrdersTest() {
    FormBuilder forms(kMainFormSetGuid, u"Main");
    for (const uint32_t index : {1, 7, 8, 11}) setup_data.Declare(forms, index);
    forms.Form(1, u"Boot")
        .SuppressIf(expr::True())
        .Numeric({.id = kOptionCount, .store = 11, .width = 2})
        .EndIf()
        .SuppressIf(expr::Equals(kOptionCount, kEveryElement))
        .OneOf({.id = kBootSlot, .store = 7, .width = 2}, {{u"", 0}})
        .EndIf()
        .OneOf({.id = kLanguage, .prompt = u"Language", .store = 1, .width = 2}, {{u"", 0}})
        .OneOf({.id = kLegacySlot, .store = 8, .width = 2}, {{u"", 0}});
    setup_data.AddFormSet(forms);
    driver.Install(forms);
    for (const uint16_t number : {1, 2, 3}) AddOption(number);
    Store(VariableIndex::BootOrder, OptionOrderBytes(Order{1, 2, 3}));
  }

  void AddOption(uint16_t number, uint32_t attributes = LoadOption::kActive) {
    const LoadOption option{attributes, Format(u"System %d", number),
                            DevicePath().AppendFile(u"\\loader.efi")};
    firmware.variables.Set(BootOptionVariableName(number), kGlobal, SerializeLoadOption(option));
  }

  void DiscoverAndEnterSetup() {
    ASSERT_EQ(UnpackSetupDataHeader(setup_data.Build()), Status::Success);
    ASSERT_EQ(DiscoverBootOptions(), Status::Success);
    EnterSetup();
  }

  static Status SetSlot(size_t slot, uint16_t value) {
    return SetQuestionNumber(VariableIndex::BootOrder, slot * 2, 2, value);
  }
  static Order Cached() { return ParseOptionOrder(CopyCacheEntry(VariableIndex::BootOrder)); }
  Order Saved() {
    EXPECT_EQ(SaveAllVariables(), SaveOutcome::Saved());
    return ParseOptionOrder(Stored(VariableIndex::BootOrder));
  }
  uint8_t StoredAttributes(uint16_t number) {
    return firmware.variables.Get(BootOptionVariableName(number), kGlobal).at(0);
  }

  static Bytes LegacyImage(const std::vector<LegacyGroup>& groups) {
    Bytes bytes;
    for (const LegacyGroup& group : groups) AppendLegacyGroup(bytes, group);
    return bytes;
  }
  static void MakeLegacy(uint16_t number, size_t offset, std::vector<LegacyDevice> devices) {
    BootOption& option = *FindBootOption(number);
    option.device_path = DevicePath().Append(efi::NodeKind::Bbs, Bytes(5));
    option.has_legacy_group = true;
    option.legacy_group_offset = offset;
    option.legacy_devices = std::move(devices);
  }
  // Puts `device` first in the option's group, as its first slot on the page would.
  void PutFirst(size_t legacy_option, uint16_t device) {
    SelectLegacyOption(legacy_option);
    ControlRecord first_slot = Question(kLegacySlot);
    BuildLegacyOrderOptions(first_slot, 0);
    ASSERT_EQ(SetControlNumber(first_slot, device), Status::Success);
  }
};

TEST_F(OrdersTest, OneSlotRearrangesTheWholeOrder) {
  DiscoverAndEnterSetup();
  const struct {
    Order before;
    size_t slot;
    uint16_t value;
    Order after;
  } cases[] = {
      {{3, 1, 2}, 0, 2, {2, 1, 3}},          {{3, 1, 2}, 0, kOff, {1, 2, kOff}},
      {{3, kOff, kOff}, 2, 2, {3, 2, kOff}}, {{3, 1, kOff}, 2, 3, {1, 3, kOff}},
      {{3, 1, kOff}, 0, 2, {2, 1, kOff}},    {{3}, 2, 1, {3, 1, kOff}},
      {{3, 1, 2}, 3, 1, {3, 1, 2}},
  };
  for (const auto& [before, slot, value, after] : cases) {
    Values().current[VariableIndex::BootOrder] = OptionOrderBytes(before);
    EXPECT_EQ(IsError(SetSlot(slot, value)), slot == 3);
    EXPECT_EQ(Cached(), after);
  }
}

TEST_F(OrdersTest, ADisabledOptionIsSavedLastAndInactive) {
  DiscoverAndEnterSetup();
  SetSlot(0, 2);
  SetSlot(2, kOff);

  EXPECT_EQ(Saved(), Order({2, 1, 3}));
  EXPECT_EQ(StoredAttributes(3), 0);
  EXPECT_EQ(StoredAttributes(1), 1);
  EXPECT_EQ(firmware.handles.InstallCount(kBootOrderChangedEvent), 1u);

  LoadPreviousValues();
  EXPECT_EQ(Cached(), Order({2, 1, kOff}));
  SetSlot(2, 3);
  EXPECT_EQ(Saved(), Order({2, 1, 3}));
  EXPECT_EQ(StoredAttributes(3), 1);
  EXPECT_EQ(firmware.handles.InstallCount(kBootOrderChangedEvent), 1u);
}

TEST_F(OrdersTest, ADisabledDriverIsSavedLastAndInactiveWithoutTheBootOrderSignal) {
  for (const uint16_t number : {1, 2}) {
    const LoadOption option{LoadOption::kActive, Format(u"Driver %d", number),
                            DevicePath().AppendFile(u"\\driver.efi")};
    firmware.variables.Set(DriverOptionVariableName(number), kGlobal, SerializeLoadOption(option));
  }
  firmware.variables.Set(u"DriverOrder", kGlobal, OptionOrderBytes(Order{1, 2}));
  DiscoverAndEnterSetup();
  const uint16_t marker = LoadOptions().driver.disabled_marker;
  ASSERT_EQ(SetQuestionNumber(VariableIndex::DriverOrder, 0, 2, marker), Status::Success);
  EXPECT_EQ(ParseOptionOrder(CopyCacheEntry(VariableIndex::DriverOrder)), Order({2, marker}));

  EXPECT_EQ(SaveAllVariables(), SaveOutcome::Saved());
  EXPECT_EQ(ParseOptionOrder(firmware.variables.Get(u"DriverOrder", kGlobal)), Order({2, 1}));
  EXPECT_EQ(firmware.variables.Get(DriverOptionVariableName(1), kGlobal).at(0), 0);
  EXPECT_EQ(firmware.variables.Get(DriverOptionVariableName(2), kGlobal).at(0), 1);
  EXPECT_EQ(firmware.handles.InstallCount(kBootOrderChangedEvent), 0u);
}

TEST_F(OrdersTest, AStaleDefaultOrderStillNamesEveryOptionOnce) {
  AddOption(4, BootOption::kHidden);
  firmware.variables.Set(u"DefaultBootOrder", "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid,
                         OptionOrderBytes(Order{9, 1}));
  DiscoverAndEnterSetup();
  LoadDefaultValues(Values().optimized_defaults);

  EXPECT_EQ(Cached(), Order({9, 1}));
  EXPECT_EQ(Saved(), Order({1, 2, 3, 4}));
  EXPECT_EQ(StoredAttributes(4), BootOption::kHidden);
}

TEST_F(OrdersTest, ASaveBeforeDiscoveryLeavesTheOrderAlone) {
  EnterSetup();
  EXPECT_EQ(Saved(), Order({1, 2, 3}));
  EXPECT_EQ(StoredAttributes(3), 1);
}

TEST_F(OrdersTest, ADeletionWaitsForTheSave) {
  DiscoverAndEnterSetup();
  DeleteBootOption(2);
  LoadPreviousValues();
  EXPECT_EQ(Saved(), Order({1, 2, 3}));

  DeleteBootOption(2);
  LoadDefaultValues(Values().optimized_defaults);
  EXPECT_EQ(ValueOf(kOptionCount), 2u);
  EXPECT_EQ(Saved(), Order({1, 3}));
  EXPECT_FALSE(firmware.variables.Find(u"Boot0002", kGlobal));
}

TEST_F(OrdersTest, ARepeatedQuestionGetsOneCopyForEachSlot) {
  DiscoverAndEnterSetup();
  const ControlRecord original = Question(kBootSlot);
  const auto special = FindSpecialVariable(original);
  ASSERT_TRUE(special);
  EXPECT_EQ(special->record->id, SpecialId::BootOption);
  EXPECT_EQ(special->variable_index, VariableIndex::BootOptionCount);
  EXPECT_EQ(GetSpecialControlParameter(Question(kLanguage)), kNotSpecial);

  const auto option_texts = [&](uint16_t slot) {
    ControlRecord copy = CopyControlForElement(original, slot);
    BuildBootOrderOptions(copy, slot);
    EXPECT_EQ(GetSpecialControlParameter(copy), slot);
    EXPECT_EQ(EvaluateControlConditions(copy) == ConditionResult::Suppressed, slot == 3);
    std::u16string texts;
    for (const auto& [token, value] : GetOptionList(copy).options)
      texts += Format(u"%x=%s;", value, GetHiiString(copy.handle, token).value_or(u"?"));
    return texts;
  };
  EXPECT_EQ(option_texts(0), u"1=System 1;2=System 2;3=System 3;ffff=Disabled;");
  const size_t tokens = firmware.hii.StringCount(driver.handle);
  EXPECT_EQ(option_texts(3), option_texts(1));
  EXPECT_EQ(firmware.hii.StringCount(driver.handle), tokens);
  EXPECT_EQ(GetSpecialControlParameter(Question(kBootSlot)), kEveryElement);
}

TEST_F(OrdersTest, TheLanguageQuestionMovesToTheEnginesStrings) {
  firmware.variables.Set(u"PlatformLangCodes", kGlobal, TerminatedBytes("en-US;;fr-FR"));
  EnterSetup();
  ControlRecord copy = Question(kLanguage);
  BuildLanguageOptions(copy);

  const QuestionOptions list = GetOptionList(copy);
  ASSERT_EQ(list.options.size(), 2u);
  EXPECT_EQ(list.handle, Engine().engine_hii_handle);
  EXPECT_EQ(GetHiiString(list.handle, list.options[0].token), u"English");
  EXPECT_EQ(list.options[1].value, 1u);
  EXPECT_EQ(GetHiiString(copy.handle, copy.prompt_token), u"Language");
}

TEST_F(OrdersTest, LegacyGroupsFollowTheBootOrderAndKeepTheirDisabledDevices) {
  const Bytes stored = LegacyImage({{0, 2, {1, 2}}, {0, 3, {5, 6, 0xFF07}}});
  Store(VariableIndex::LegacyDevOrder, stored);
  DiscoverAndEnterSetup();
  MakeLegacy(1, 0, {{1, u"Disk 1"}, {2, u"Disk 2"}});
  EXPECT_EQ(SetQuestionNumber(VariableIndex::LegacyDevOrder, 6, 2, kOff), Status::InvalidParameter);
  SetSlot(0, 2);
  Saved();
  EXPECT_EQ(Stored(VariableIndex::LegacyDevOrder), stored) << "a group has no option yet";

  MakeLegacy(2, 10, {{5, u"CD 5"}, {6, u"CD 6"}, {7, u"CD 7"}});
  PutFirst(1, kOff);
  Saved();

  EXPECT_EQ(Stored(VariableIndex::LegacyDevOrder),
            LegacyImage({{0, 3, {6, 0xFF05, 0xFF07}}, {0, 2, {1, 2}}}));
  EXPECT_EQ(CachedLegacyGroup(*FindBootOption(2))->entries, Order({6, kOff, kOff}));
}

TEST_F(OrdersTest, LegacyGroupsThatCannotFollowTheBootOrderFailTheSaveWhenTheyLoseAChange) {
  const Bytes stored = LegacyImage({{0, 2, {1, 2}}});
  Store(VariableIndex::LegacyDevOrder, stored);
  DiscoverAndEnterSetup();
  MakeLegacy(1, 0, {{1, u"Disk 1"}, {2, u"Disk 2"}});
  Store(VariableIndex::BootOrder, OptionOrderBytes(Order{1, 2, 1, 3}));
  EXPECT_EQ(SaveLegacyDevOrder(), Status::Success) << "the stored groups are what setup has";

  PutFirst(0, 2);
  EXPECT_TRUE(IsError(SaveLegacyDevOrder()));
  EXPECT_EQ(Stored(VariableIndex::LegacyDevOrder), stored);
  EXPECT_EQ(CachedLegacyGroup(*FindBootOption(1))->entries, Order({2, 1}));
}

}  // namespace
