#include "engine/base/defaults.h"
#include "engine/base/engine_state.h"
#include "engine/base/save.h"
#include "engine/base/storage.h"
#include "engine/model/conditions.h"
#include "engine/model/model_build.h"
#include "engine/values/date_time.h"
#include "engine/values/page_values.h"
#include "engine/values/user_defaults.h"
#include "engine/values/value_checks.h"
#include "platform/base/text.h"
#include "tests/engine/fake_upper_layers.h"
#include "tests/engine/model/fake_front_end_pages.h"
#include "tests/engine/values/nvar_record.h"
#include "tests/fixtures/engine/model_fixture.h"

namespace {

enum : uint16_t {
  kMode = 1,
  kSpeed,
  kFan,
  kLanguage,
  kPassword,
  kLogo,
  kNeverStored,
  kDate,
  kQuiet,
  kAlarm
};
constexpr uint16_t kSetup = SetupDataBuilder::kSetupStore;
constexpr uint16_t kAdministratorPassword = offsetof(EngineSetup, administrator_password);
constexpr uint16_t kLogoMode = offsetof(EngineSetup, logo_mode);
constexpr Guid kDefaultStoreGuid = "4599D26F-1A11-49B8-B91F-858745CFF824"_guid;

class ValuesTest : public ModelTest {
 protected:
  ValuesTest() {
    FormBuilder forms(kMainFormSetGuid, u"Main");
    for (const uint32_t index : {0, 1, 5}) setup_data.Declare(forms, index);
    forms.EfiVarStore(200, "NeverStored", 4)
        .Form(1, u"First")
        .OneOf({.id = kMode, .store = kSetup, .offset = 100},
               {{u"Auto", 0},
                {u"Manual", 1, ifr::option::kDefault},
                {u"Factory", 2, ifr::option::kManufacturingDefault}})
        .SuppressIf(expr::Equals(kMode, 2))
        .Numeric({.id = kSpeed, .store = kSetup, .offset = 101})
        .Default(50)
        .InconsistentIf(u"Too fast", expr::Equals(kSpeed, 99))
        .EndIf()
        .OneOf({.id = kLanguage, .store = 1, .width = 2}, {{u"", 0, ifr::option::kDefault}})
        .Password({.id = kPassword, .store = 5, .offset = kAdministratorPassword}, 0,
                  EngineSetup::kPasswordLength)
        .Numeric({.id = kLogo, .store = 5, .offset = kLogoMode})
        .Default(1)
        .Numeric({.id = kNeverStored, .store = 200, .offset = 1})
        .Default(7)
        .Date({.id = kDate, .store = kSetup, .offset = 110})
        .Time({.id = kAlarm, .store = kSetup, .offset = 114}, ifr::date_time::kWakeUp)
        .Form(2, u"Second")
        .Numeric({.id = kFan, .store = kSetup, .offset = 102})
        .Default(30)
        .Default(80, 1)
        .NoSubmitIf(u"Fan too slow", expr::Equals(kFan, 1))
        .ResetButton(u"Loud", 1)
        .Ref({}, 2)
        .Numeric({.id = kQuiet, .store = kSetup, .offset = 103})
        .Inside(Scoped(Opcode(ifr::Op::Default, uint16_t{0}, ifr::Type::Other),
                       Scoped(Opcode(ifr::Op::Value),
                              Sequence({expr::Number(2), expr::Number(3), Opcode(ifr::Op::Add)}))));
    setup_data.AddFormSet(forms);
    driver.Install(forms);
    Store(VariableIndex::EngineSetup, Bytes(kEngineSetupSize));
  }

  static ConditionResult SpeedRow() { return EvaluateControlConditions(Question(kSpeed)); }

  // The model's own question, to change it as another firmware would have it.
  static ControlRecord& ModelQuestion(uint16_t id) {
    for (PageRecord& page : Model().pages) {
      for (ControlRecord& control : page.controls) {
        if (control.question_id == id && control.value_width != 0) return control;
      }
    }
    ADD_FAILURE() << "no question " << id;
    return Model().pages.front().controls.front();
  }
};

// A record of the user's defaults as every firmware writes it, with no layout record before it.
Bytes SnapshotRecord(uint32_t index, const Guid& guid, std::u16string_view name, ByteView data) {
  Bytes record;
  AppendValue(record, index);
  AppendValue(record, static_cast<uint16_t>(data.size()));
  Bytes identity(96);
  std::ranges::copy(BytesOf(guid), identity.begin());
  std::ranges::copy(ElementBytes(name), identity.begin() + sizeof(Guid));
  AppendBytes(record, identity);
  AppendBytes(record, data);
  return record;
}

TEST_F(ValuesTest, AChangeStaysInTheCacheUntilItIsDiscarded) {
  EnterSetup();
  Change(kMode, 2);
  Change(kLanguage, 2);
  Values().reset_needed = true;

  EXPECT_EQ(SpeedRow(), ConditionResult::Suppressed);
  EXPECT_EQ(Stored(VariableIndex::Setup), Bytes(450));
  EXPECT_EQ(Stored(VariableIndex::Language), TerminatedBytes("de-DE"));
  EXPECT_EQ(Change(kLanguage, 3), Status::InvalidParameter);
  EXPECT_EQ(ValueOf(kLanguage), 2u);

  UpperLayers().answer = 1;
  EXPECT_FALSE(ExitWithoutSaving());
  EXPECT_EQ(ValueOf(kMode), 2u);
  UpperLayers().answer = 0;
  EXPECT_TRUE(ExitWithoutSaving());
  EXPECT_EQ(UpperLayers().boxes.back().message, u"Ohne Speichern beenden?");

  EXPECT_EQ(SpeedRow(), ConditionResult::None);
  EXPECT_EQ(Stored(VariableIndex::Language), TerminatedBytes("en-US"));
  EXPECT_EQ(CopyCacheEntry(Question(kNeverStored).variable_index), Bytes({0, 7, 0, 0}));
  EXPECT_FALSE(Values().reset_needed);
}

TEST_F(ValuesTest, ADiscardAfterASaveKeepsItsLanguageAndItsReset) {
  EnterSetup();
  Change(kLanguage, 1);
  ASSERT_TRUE(SaveChangesAndReset());
  LoadPreviousValues();

  EXPECT_EQ(Stored(VariableIndex::Language), TerminatedBytes("fr-FR"));
  EXPECT_TRUE(Values().reset_needed);
}

TEST_F(ValuesTest, DefaultsKeepLanguageAndPasswordsAndAreSaved) {
  Bytes setup_defaults(102);
  setup_defaults[100] = 1;
  setup_defaults[101] = 66;
  firmware.variables.Set(
      u"StdDefaults", kDefaultStoreGuid,
      Sequence({NvarVariable(kSetupGuid, "Setup", setup_defaults),
                NvarVariable(EngineSetup::kGuid, "ORUVSKSetup", Bytes(kEnginePasswordsSize, 9))}));
  EnterSetup();
  EXPECT_EQ(Values().fail_safe_defaults[VariableIndex::Setup][100], 2);
  Change(kLanguage, 1);
  Change(kPassword, 0xABCD);

  LoadDefaultValues(Values().optimized_defaults);
  ASSERT_EQ(SaveAllVariables(), SaveOutcome::Saved());

  Bytes setup(450);
  setup[100] = 1;
  setup[101] = 66;
  setup[102] = 30;
  Bytes engine_setup(kEngineSetupSize);
  StoreAt(engine_setup, kAdministratorPassword, uint16_t{0xABCD});
  engine_setup[kLogoMode] = 1;
  EXPECT_EQ(Stored(VariableIndex::Setup), setup);
  EXPECT_EQ(Stored(VariableIndex::EngineSetup), engine_setup);
  EXPECT_EQ(Stored(VariableIndex::Language), TerminatedBytes("fr-FR"));
  EXPECT_EQ(Stored(SetupDataBuilder::kResetFlagIndex), Bytes({1, 0}));
}

TEST_F(ValuesTest, AResetButtonLoadsItsDefaultsIntoItsOwnPage) {
  EnterSetup();
  const ControlRecord& button = *GetPageControl(2, 2);
  ASSERT_EQ(button.type, ControlType::ResetButton);

  const auto optimized_quiet = [] {
    uint8_t value = 0;
    ReadCacheBytes(Values().optimized_defaults, Question(kQuiet).variable_index, 103, {&value, 1});
    return value;
  };
  EXPECT_EQ(ValueOf(kQuiet), 0u) << "an expression is no default of the whole setup";

  EXPECT_EQ(LoadDefaultStore(button, 1), Status::Success);
  EXPECT_EQ(ValueOf(kFan), 80u);
  EXPECT_EQ(ValueOf(kQuiet), 5u);
  EXPECT_EQ(optimized_quiet(), 5u);
  SetControlNumber(Question(kQuiet), 9);
  EXPECT_EQ(LoadDefaultStore(button, 0), Status::Success);
  EXPECT_EQ(ValueOf(kFan), 30u);
  EXPECT_EQ(ValueOf(kQuiet), 5u);
  EXPECT_EQ(ValueOf(kSpeed), 0u);
}

TEST_F(ValuesTest, ChecksRefuseTheSaveAndNothingIsWritten) {
  EnterSetup();
  FakeFrontEndPages front_end;
  front_end.current_page = 1;
  Change(kFan, 1);
  Change(kSpeed, 99);
  firmware.variables.writes.clear();

  EXPECT_EQ(SaveAllVariables(), SaveOutcome::Refused());
  Change(kFan, 2);
  EXPECT_FALSE(SaveChanges());

  const auto& boxes = UpperLayers().boxes;
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title + u": " + boxes[0].message, u"Submit error: Fan too slow");
  EXPECT_EQ(boxes[1].title + u": " + boxes[1].message, u"Inconsistency error: Too fast");
  EXPECT_TRUE(firmware.variables.writes.empty());

  front_end.current_page = 2;
  EXPECT_EQ(SaveAllVariables(), SaveOutcome::Saved());
}

TEST_F(ValuesTest, AFailedWriteIsReportedAfterTheOthersAreWritten) {
  EnterSetup();
  Status failure = Status::WriteProtected;
  firmware.variables.on_write = [&](const FakeVariables::Variable& write) {
    return write.name == kSetupName ? failure : Status::Success;
  };
  EXPECT_EQ(SaveAllVariables(), SaveOutcome::Saved()) << "nothing was to change in it";

  Change(kMode, 1);
  Change(kLogo, 2);
  EXPECT_EQ(SaveAllVariables(), SaveOutcome::Failed(Status::WriteProtected));
  EXPECT_EQ(Stored(VariableIndex::EngineSetup)[kLogoMode], 2);
  EXPECT_EQ(ValueOf(kMode), 1u);

  // A driver's own Aborted is a failed write like any other.
  failure = Status::Aborted;
  EXPECT_EQ(SaveAllVariables(), SaveOutcome::Failed(Status::Aborted));
}

TEST_F(ValuesTest, PageValuesAreSubmittedAndDiscardedAlone) {
  EnterSetup();
  Change(kMode, 1);
  Change(kFan, 40);

  ASSERT_EQ(SubmitPageValues(2), Status::Success);
  EXPECT_EQ(Stored(VariableIndex::Setup)[102], 40);
  EXPECT_EQ(Stored(VariableIndex::Setup)[100], 0);

  Change(kFan, 41);
  ASSERT_EQ(DiscardPageValues(2), Status::Success);
  EXPECT_EQ(ValueOf(kFan), 40u);
  EXPECT_EQ(ValueOf(kMode), 1u);

  ASSERT_EQ(SubmitPageValues(1), Status::Success);
  EXPECT_EQ(Stored(VariableIndex::Language), TerminatedBytes("en-US"));
}

TEST_F(ValuesTest, UserDefaultsFindVariablesThatHaveMoved) {
  EnterSetup();
  Change(kMode, 2);
  Change(kNeverStored, 8);
  ASSERT_EQ(SaveUserDefaults(), Status::Success);
  Change(kMode, 1);
  firmware.variables.largest_variable = 100;
  EXPECT_TRUE(IsError(SaveUserDefaults()));

  LoadPreviousValues();
  const uint32_t old_index = Question(kNeverStored).variable_index;
  const uint32_t new_index = 40;
  std::swap(Model().variables[old_index], Model().variables[new_index]);
  std::swap(Values().current[old_index], Values().current[new_index]);
  RestoreUserDefaults();

  EXPECT_EQ(ValueOf(kMode), 2u);
  EXPECT_EQ(CopyCacheEntry(new_index), Bytes({0, 8, 0, 0}));
  EXPECT_TRUE(Values().reset_needed);
}

// A snapshot taken before a password was set must not take the password away again.
TEST_F(ValuesTest, RestoringUserDefaultsLeavesThePasswordsAsTheyAre) {
  EnterSetup();
  Change(kLogo, 2);
  ASSERT_EQ(SaveUserDefaults(), Status::Success);
  Change(kLogo, 0);
  Change(kPassword, 0xABCD);
  const Bytes user_password(sizeof(EngineSetup::Password), 0x5A);
  ASSERT_EQ(UpdateCacheBytes(Values().current, VariableIndex::EngineSetup,
                             offsetof(EngineSetup, user_password), user_password),
            Status::Success);

  RestoreUserDefaults();
  Bytes expected(sizeof(EngineSetup));
  std::ranges::copy(user_password, expected.begin() + offsetof(EngineSetup, user_password));
  StoreAt(expected, kAdministratorPassword, uint16_t{0xABCD});
  expected[kLogoMode] = 2;
  EXPECT_EQ(CopyCacheEntry(VariableIndex::EngineSetup), expected);
}

// The firmware that saved the snapshot had no Speed question, and a "Setup" that ended before the
// Fan question. A question that was not there then takes its default; a snapshot from before there
// were layout records restores every byte that it holds.
TEST_F(ValuesTest, UserDefaultsFromAnOlderFirmwareGiveItsNewQuestionsTheirDefaults) {
  EnterSetup();
  Change(kSpeed, 60);
  Change(kMode, 2);
  Change(kFan, 40);
  ControlRecord& speed = ModelQuestion(kSpeed);
  const uint16_t speed_width = std::exchange(speed.value_width, 0);
  const Bytes setup = Values().current[VariableIndex::Setup];
  Values().current[VariableIndex::Setup].resize(102);
  ASSERT_EQ(SaveUserDefaults(), Status::Success);
  speed.value_width = speed_width;
  Values().current[VariableIndex::Setup] = setup;
  const auto change_all = [] {
    for (const auto& [question, value] : {std::pair(kMode, 1), {kSpeed, 70}, {kFan, 80}})
      SetControlNumber(Question(question), value);
  };

  change_all();
  RestoreUserDefaults();
  EXPECT_EQ(ValueOf(kMode), 2u);
  EXPECT_EQ(ValueOf(kSpeed), 50u) << "a question that the snapshot's firmware did not have";
  EXPECT_EQ(ValueOf(kFan), 30u) << "past the end of the snapshot";

  change_all();
  Values().current[VariableIndex::UserDefaults] =
      Sequence({Bytes{1, 0, 0, 0}, SnapshotRecord(VariableIndex::Setup, kSetupGuid, u"Setup",
                                                  ByteView(setup).first(102))});
  RestoreUserDefaults();
  EXPECT_EQ(ValueOf(kMode), 2u);
  EXPECT_EQ(ValueOf(kSpeed), 60u);
  EXPECT_EQ(ValueOf(kFan), 30u);
}

// Whatever loads values at user level leaves the administrator's settings as they are, and loads
// the rest.
TEST_F(ValuesTest, LoadsAtUserLevelLeaveTheAdministratorsSettings) {
  EnterSetup();
  ModelQuestion(kFan).flags |= static_cast<uint32_t>(ControlRecord::Access::GreyedOut)
                               << ControlRecord::kAccessShift;
  Change(kFan, 45);
  Change(kMode, 2);
  ASSERT_EQ(SaveUserDefaults(), Status::Success);
  Engine().access_level = AccessLevel::User;
  const struct {
    const char* load;
    void (*run)();
    uint16_t loaded;
    uint64_t value;
  } kCases[] = {
      {"optimized defaults", [] { LoadDefaultValues(Values().optimized_defaults); }, kMode, 1},
      {"user defaults", RestoreUserDefaults, kMode, 2},
      {"a reset button", [] { LoadDefaultStore(*GetPageControl(2, 2), 1); }, kQuiet, 5},
  };
  for (const auto& [load, run, loaded, value] : kCases) {
    for (const uint16_t question : {kFan, kMode, kQuiet}) SetControlNumber(Question(question), 0);
    run();
    EXPECT_EQ(ValueOf(kFan), 0u) << load;
    EXPECT_EQ(ValueOf(loaded), value) << load;
  }
}

TEST_F(ValuesTest, TheFirstBootCompletesTheEngineVariableAndHidesItFromTheSystem) {
  firmware.variables.Set(EngineSetup::kName, EngineSetup::kGuid, Bytes(kEnginePasswordsSize, 0x5A),
                         efi::kVariableNvBsRt);
  ASSERT_EQ(UnpackSetupDataHeader(setup_data.Build()), Status::Success);
  ASSERT_EQ(InitEngineSetupVariable(), Status::Success);

  const auto* variable = firmware.variables.Find(EngineSetup::kName, EngineSetup::kGuid);
  EXPECT_EQ(variable->attributes, efi::kVariableNvBs);
  EXPECT_EQ(variable->data, Sequence({Bytes(kEnginePasswordsSize, 0x5A), {0}}));
}

TEST_F(ValuesTest, EntriesGrowOnWritesAndReadAsZeroBeyondTheirEnd) {
  Store(VariableIndex::BootTimeout, {1, 2});
  EnterSetup();
  FreeValueCache();
  Values().value_changed = false;

  ASSERT_EQ(SetQuestionNumber(VariableIndex::BootMenuItemCount, 2, 1, 9), Status::Success);
  EXPECT_EQ(CopyCacheEntry(VariableIndex::BootMenuItemCount), Bytes({0, 0, 9}));
  EXPECT_FALSE(Values().value_changed);
  EXPECT_EQ(GetQuestionNumber(VariableIndex::BootTimeout, 1, 4), 2u);
  EXPECT_EQ(GetQuestionNumber(VariableIndex::BootTimeout, 7, 4), 0u);
  EXPECT_EQ(GetQuestionNumber(VariableIndex::DriverOptionCount, 0, 2), std::nullopt);
  EXPECT_EQ(SetQuestionNumber(1000, 0, 2, 0), Status::InvalidParameter);
  EXPECT_EQ(GetQuestionValue(VariableIndex::BootTimeout, 0, {}), Status::InvalidParameter);
}

TEST_F(ValuesTest, AStoredDateKeepsFieldsOutOfRangeAndAnAlarmGoesToTheTimer) {
  EnterSetup();
  const ControlRecord date = Question(kDate);
  ASSERT_FALSE(IsClockQuestion(date));
  SetDateTimeValue(date, {.year = 2030, .month = 6, .day = 15});
  SetDateTimeValue(date, {.year = 2031, .month = 13, .day = 0});

  EXPECT_EQ(GetControlValue(date), Bytes({0xEF, 0x07, 6, 0}));
  EXPECT_EQ(firmware.Clock().year, 2025);

  const ControlRecord alarm = Question(kAlarm);
  const efi::Time wake_up{.year = 2025, .month = 1, .day = 2, .hour = 6, .minute = 30};
  ASSERT_EQ(SetDateTimeValue(alarm, wake_up), Status::Success);
  ASSERT_TRUE(firmware.wake_up);
  EXPECT_EQ(firmware.wake_up->hour, 6);
  EXPECT_EQ(GetControlValue(alarm), Bytes(3)) << "the alarm lives in the timer alone";
  efi::Time read;
  ASSERT_EQ(GetDateTimeValue(alarm, read), Status::Success);
  EXPECT_EQ(std::tuple(read.hour, read.minute), std::tuple(6, 30));
}

// The kinds of question that the board's forms do not show on their own.
TEST(ValueChecksTest, AnOrderedListTakesItsOptionsInAnyOrderAndAPasswordNoChange) {
  using Kind = ValueRule::Kind;
  const ValueRule rules[] = {
      {0, 0, 4, 2, true, Kind::Options, 0, 0, {0, 7, 9}},
      {0, 4, 2, 2, false, Kind::AnyText},
  };
  const ValueCache before = {Bytes{7, 0, 9, 0, 'a', 0}};
  const std::pair<Bytes, std::optional<uint32_t>> kCases[] = {
      {{9, 0, 7, 0, 'a', 0}, std::nullopt},
      {{9, 0, 0, 0, 'a', 0}, std::nullopt},
      {{7, 1, 9, 0, 'a', 0}, 0},
      {{7, 0, 9, 0, 'b', 0}, 4},
      // Bytes past a question's end are held by nothing, and never refused.
      {{7, 0, 9, 0, 'a', 0, 0}, std::nullopt},
      {{7, 0, 9, 0, 'a', 0, 1}, std::nullopt},
  };
  for (const auto& [after, refused_at] : kCases) {
    const auto refused = FindRefusedValue(rules, before, {after});
    EXPECT_EQ(refused ? std::optional(refused->offset) : std::nullopt, refused_at)
        << HexDigits(after);
    // No access level lets a user type a password into a file.
    EXPECT_FALSE(refused && refused->only_administrator) << HexDigits(after);
  }
}

// A value that no question allows says that the file is damaged, even after one that only the
// administrator may change; the bytes that no rule holds keep what the firmware put there.
TEST(ValueChecksTest, AValueNoQuestionAllowsOutweighsTheAdministratorsAndUnheldBytesStay) {
  using Kind = ValueRule::Kind;
  ValueRule administrators{0, 0, 1, 1, false, Kind::Range, 0, 9};
  administrators.only_administrator = true;
  const ValueRule rules[] = {administrators, {0, 2, 1, 1, true, Kind::Range, 0, 9}};
  const ValueCache before = {Bytes{1, 0xA0, 1, 0xB0}};
  const std::tuple<Bytes, std::optional<uint32_t>, bool> kCases[] = {
      {{2, 0xA0, 1, 0xB0}, 0, true},
      {{2, 0xA0, 10, 0xB0}, 2, false},
      {{10, 0xA0, 1, 0xB0}, 0, false},
      {{1, 0xA0, 2, 0xB0}, std::nullopt, false},
  };
  for (const auto& [after, refused_at, only_administrator] : kCases) {
    const auto refused = FindRefusedValue(rules, before, {after});
    EXPECT_EQ(refused ? std::optional(refused->offset) : std::nullopt, refused_at)
        << HexDigits(after);
    EXPECT_EQ(refused && refused->only_administrator, only_administrator) << HexDigits(after);
  }

  ValueCache loaded = {Bytes{2, 0x5A, 3, 0x5B}, Bytes{4}};
  KeepUnheldValues(rules, before, loaded);
  EXPECT_EQ(loaded, ValueCache({Bytes{2, 0xA0, 3, 0xB0}, Bytes{4}}));
}

}  // namespace
