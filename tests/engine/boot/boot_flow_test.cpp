#include "engine/boot/boot_flow.h"

#include "engine/base/hooks.h"
#include "engine/base/model.h"
#include "engine/post/post_messages.h"
#include "engine/post/post_screen.h"
#include "engine/startup/engine_start.h"
#include "engine/strings/languages.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/protocols/boot_check.h"
#include "tests/engine/boot/boot_fixture.h"

namespace {

constexpr Guid kTpmBootFlowGuid = "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid;

class BootFlow : public BootTest {
 protected:
  BootFlow() {
    UpperLayers().on_setup = [this] {
      status_in_setup = Engine().post_status;
      if (UpperLayers().setup_runs >= setup_runs_allowed) firmware.script.Halt();
      return Status::Success;
    };
  }

  // The flow goes round for ever, so it is stopped in setup, or when it waits for nobody.
  void Run() { ASSERT_TRUE(firmware.script.RunUntilHalt(RunBootFlow)); }

  void HaltAtFirstLaunch() {
    firmware.images.on_start = [this, note = firmware.images.on_start](const auto& image) {
      note(image);
      firmware.script.Halt();
      return Status::Success;
    };
  }

  void SetTimeout(uint16_t seconds) { SetGlobal(u"Timeout", BytesOf(seconds)); }

  // Of the two languages' names, how many are strings of the engine's package when the boot starts.
  size_t LanguageTokensAtFirstLaunch(uint16_t seconds) {
    SetGlobal(u"PlatformLangCodes", TerminatedBytes("en-US;fr-FR"));
    AddOptions({1});
    SetTimeout(seconds);
    HaltAtFirstLaunch();
    Run();
    EXPECT_EQ(Languages().size(), 2U);
    return std::ranges::count_if(Languages(), [](const auto& language) { return language.token; });
  }

  void AddKeyOption(std::u16string_view name, uint16_t scan_code, uint16_t option, uint32_t crc) {
    Bytes key;
    AppendValue(key, uint32_t{1} << 30);
    AppendValue(key, crc);
    AppendValue(key, option);
    AppendValue(key, efi::InputKey{scan_code});
    SetGlobal(name, key);
  }

  int setup_runs_allowed = 1;
  PostStatus status_in_setup{};
};

TEST_F(BootFlow, RepairsTheOrderAndTriesBootNextThenEachActiveOptionThenSetup) {
  AddOption(1);
  AddOption(2, 0);
  AddOption(3);
  Bytes cut = AddOption(4);
  cut.resize(cut.size() - 6);
  SetGlobal(u"Boot0004", cut);
  firmware.variables.Set(u"Boot0001", kSetupGuid, AddOption(5));
  SetOrder({3, 4, 1, 3, 2});
  SetGlobal(u"BootNext", BytesOf(uint16_t{5}));
  SetTimeout(2);
  Run();
  EXPECT_EQ(launched, (Numbers{5, 3, 1, 5}));
  EXPECT_EQ(ReadBootOrder(), (Numbers{3, 1, 5, 2}));
  EXPECT_EQ(firmware.variables.Get(u"BootManager", kBootManagerGuid), (Bytes{4, 0}));
  EXPECT_TRUE(Global(u"BootNext").empty());
  EXPECT_TRUE(Global(u"BootCurrent").empty());
  EXPECT_NE(firmware.debug_text.find("Boot0004"), std::string::npos);
  EXPECT_EQ(status_in_setup, PostStatus::EnteringSetup);
  EXPECT_NEAR(firmware.events.Now(), Seconds(2), Milliseconds(100));
}

TEST_F(BootFlow, AMissingTimeoutBecomesTenSeconds) {
  firmware.variables.Erase(u"Timeout", efi::kGlobalVariableGuid);
  Run();
  EXPECT_EQ(Global(u"Timeout"), (Bytes{10, 0}));
  EXPECT_NEAR(firmware.events.Now(), Seconds(10), Milliseconds(100));
}

TEST_F(BootFlow, OnlyAPlainSetupKeyThatComesFirstEndsTheEndlessWait) {
  AddOptions({1});
  SetTimeout(0xFFFF);
  firmware.script.Key(efi::kScanDelete, efi::kShiftStateValid | efi::kLeftControl)
      .Then([&] {
        firmware.keyboard.PushCharacter(u'x');
        firmware.keyboard.PushKey(efi::kScanDelete);
      })
      .Wait(Seconds(60))
      .Type(u".");
  Run();
  EXPECT_TRUE(firmware.script.Finished());
  EXPECT_EQ(UpperLayers().setup_runs, 1);
  EXPECT_TRUE(launched.empty());
}

TEST_F(BootFlow, F8OpensTheBootMenu) {
  SetTimeout(0xFFFF);
  firmware.script.Key(efi::kScanF8);
  Run();
  EXPECT_TRUE(firmware.text.Shows(u"Entering Boot Menu..."));
  EXPECT_EQ(ReadBootFlowVariable(), BootFlowCondition::BootPopup);
  EXPECT_EQ(status_in_setup, PostStatus::BootPopup);
}

TEST_F(BootFlow, F8JustBootsWhenOnlyTheUserPasswordIsSet) {
  AddOptions({1});
  SetEngineSetup(LogoMode::Text, u"user");
  SetTimeout(0xFFFF);
  HaltAtFirstLaunch();
  firmware.script.Type(u"user\r").Key(efi::kScanF8);
  Run();
  EXPECT_EQ(launched, Numbers{1});
  EXPECT_EQ(UpperLayers().setup_runs, 0);
}

TEST_F(BootFlow, TheLanguagesNamesAreWrittenWhileTheFlowWaitsAnyway) {
  EXPECT_EQ(LanguageTokensAtFirstLaunch(1), 2U);
}

TEST_F(BootFlow, ABootWithoutAWaitDoesNotWriteTheLanguagesNames) {
  EXPECT_EQ(LanguageTokensAtFirstLaunch(0), 0U);
}

TEST_F(BootFlow, AKeyOptionBootsItsOptionFirstIfItsCrcIsRight) {
  AddOptions({1, 5});
  const Bytes option = Global(u"Boot0005");
  uint32_t crc = 0;
  BootServices().CalculateCrc32(option.data(), option.size(), &crc);
  AddKeyOption(u"Key0001", efi::kScanF7, 5, crc + 1);
  AddKeyOption(u"Key0002", efi::kScanF9, 5, crc);
  SetGlobal(u"Key0003", Bytes{0, 0, 0, 0xC0, 1});
  SetTimeout(0xFFFF);
  firmware.script.Key(efi::kScanF7).Key(efi::kScanF9);
  Run();
  EXPECT_TRUE(firmware.script.Finished());
  EXPECT_EQ(launched, (Numbers{5, 1, 5}));
}

TEST_F(BootFlow, ARegisteredKeyHandlerRunsItsCallback) {
  static int calls;
  calls = 0;
  const HookTable hooks{.key_handlers = {[](const KeyRecord& key) -> BootFlowCallback {
                          if (key.scan_code != efi::kScanF12) return nullptr;
                          return [] { return ++calls, Status::Success; };
                        }}};
  Engine().hook_table = &hooks;
  SetTimeout(0xFFFF);
  firmware.script.Key(efi::kScanF11).Key(efi::kScanF12);
  Run();
  EXPECT_EQ(calls, 1);
}

TEST_F(BootFlow, TheOperatingSystemsRequestOpensItsPageAgainAndAgain) {
  Model().built_in.identities = Model().identities = {{}, {kMainFormSetGuid, 1, 0}};
  Model().built_in.pages = {{}, {{.page_id_index = 1, .form_id = FormId::Main, .page_number = 1}}};
  AddOptions({1});
  SetGlobal(u"OsIndications", BytesOf(uint64_t{0x41}));
  SetTimeout(0xFFFF);
  OnEngineStart();
  setup_runs_allowed = 2;
  Run();
  EXPECT_EQ(Global(u"OsIndications"), ToVector(BytesOf(uint64_t{0x40})));
  EXPECT_EQ(ReadBootFlowVariable(), BootFlowCondition::FirmwareUi);
  EXPECT_EQ(Engine().setup_request.StartPage(), (SetupPage{1, 0, 0x2714}));
  EXPECT_EQ(UpperLayers().setup_runs, 2);
  EXPECT_EQ(launched, Numbers{1});
}

// Only firmware picks the boot's condition: a variable that carries runtime access may come from
// the operating system.
TEST_F(BootFlow, ATpmConditionThatTheSystemCouldHaveWrittenCountsAsMissing) {
  const Bytes forced_setup = ToVector(BytesOf(BootFlowCondition::Error));
  AddOptions({1});
  HaltAtFirstLaunch();
  firmware.variables.Set(u"TPMBootFlow", kTpmBootFlowGuid, forced_setup, efi::kVariableNvBsRt);
  Run();
  EXPECT_EQ(UpperLayers().setup_runs, 0);
  EXPECT_EQ(launched, Numbers{1});
  EXPECT_NE(firmware.debug_text.find("TPMBootFlow has runtime access"), std::string::npos);
}

TEST_F(BootFlow, TheFirmwaresTpmConditionReplacesBootFlow) {
  AddOptions({1});
  firmware.variables.Set(u"TPMBootFlow", kTpmBootFlowGuid,
                         ToVector(BytesOf(BootFlowCondition::Error)), efi::kVariableNvBs);
  Run();
  EXPECT_EQ(UpperLayers().setup_runs, 1);
  EXPECT_TRUE(launched.empty());
}

TEST_F(BootFlow, WithoutOptionsTheMessageComesAgainAfterEachKey) {
  WriteBootFlowVariable(BootFlowCondition::NoSetup);
  SetTimeout(0xFFFF);
  firmware.script.Type(u"ab").Key(efi::kScanDelete);
  Run();
  EXPECT_EQ(UpperLayers().setup_runs, 1);
  for (const size_t row : {0, 2, 4}) EXPECT_EQ(firmware.text.Row(row), u"No option to boot to.");
  EXPECT_EQ(firmware.text.Row(6), u"");
}

// Firmware without the key-code protocol still has its plain keyboard.
TEST_F(BootFlow, WithoutTheKeyCodeProtocolThePlainKeyboardServes) {
  UninstallProtocol(SystemTable().console_in_handle, firmware.keyboard.key_code);
  WriteBootFlowVariable(BootFlowCondition::NoSetup);
  SetTimeout(0xFFFF);
  firmware.script.Type(u"ab").Key(efi::kScanDelete);
  Run();
  EXPECT_TRUE(firmware.script.Finished());
  EXPECT_EQ(UpperLayers().setup_runs, 1);
  for (const size_t row : {0, 2, 4}) EXPECT_EQ(firmware.text.Row(row), u"No option to boot to.");
  EXPECT_EQ(firmware.text.Row(6), u"");
}

TEST_F(BootFlow, WithoutTheKeyCodeProtocolF2EndsTheEndlessWait) {
  UninstallProtocol(SystemTable().console_in_handle, firmware.keyboard.key_code);
  AddOptions({1});
  SetTimeout(0xFFFF);
  firmware.script.Type(u"x").Key(efi::kScanF2);
  Run();
  EXPECT_TRUE(firmware.script.Finished());
  EXPECT_EQ(UpperLayers().setup_runs, 1);
  EXPECT_TRUE(launched.empty());
}

TEST_F(BootFlow, ForcedSetupIsEnteredAgainUntilItFailsToStart) {
  AddOptions({1});
  WriteBootFlowVariable(BootFlowCondition::Error);
  UpperLayers().on_setup = [] {
    return UpperLayers().setup_runs < 3 ? Status::Success : Status::DeviceError;
  };
  HaltAtFirstLaunch();
  Run();
  EXPECT_EQ(UpperLayers().setup_runs, 3);
  EXPECT_EQ(launched, Numbers{1});
}

TEST_F(BootFlow, ForcedSetupWaitsForAKeyButBootsAtUserLevel) {
  AddOptions({1});
  SetEngineSetup(LogoMode::Text, u"user", u"admin");
  WriteBootFlowVariable(BootFlowCondition::Error);
  SetTimeout(1);
  HaltAtFirstLaunch();
  firmware.script.Type(u"user\r").Wait(Seconds(30)).Key(efi::kScanDelete);
  Run();
  EXPECT_TRUE(firmware.script.Finished());
  EXPECT_EQ(launched, Numbers{1});
  EXPECT_EQ(UpperLayers().setup_runs, 0);
}

TEST_F(BootFlow, ANestedCallOnlyRunsSetup) {
  AddOptions({1});
  Engine().boot_flow_nesting = 1;
  UpperLayers().on_setup = [] { return Status::Aborted; };
  EXPECT_EQ(RunBootFlow(), Status::Aborted);
  Engine().access_level = AccessLevel::User;
  EXPECT_EQ(RunBootFlow(), Status::Unsupported);
  EXPECT_EQ(UpperLayers().setup_runs, 1);
  EXPECT_EQ(Engine().boot_flow_nesting, 1U);
  EXPECT_TRUE(Engine().post_messages_enabled);
}

TEST_F(BootFlow, AFailedPlatformCheckLeadsIntoSetup) {
  static BootCheckProtocol check;
  check = {.Report = [](uint8_t*) EFIAPI { return BootCheckProtocol::kEnterSetup; },
           .Check = []() EFIAPI { check.error_found = 1; }};
  const BootCheckGateProtocol gate{[](BootCheckProtocol*) EFIAPI { return Status::Success; }};
  firmware.handles.Add(check);
  firmware.handles.Add(gate);
  constexpr Guid kCmosGuid = "C89DC9C7-5105-472C-A743-B1621E142B41"_guid;
  firmware.variables.Set(u"CMOSfailflag", kCmosGuid, {7, 1});
  AddOptions({1});
  Run();
  EXPECT_TRUE(launched.empty());
  EXPECT_EQ(firmware.variables.Get(u"CMOSfailflag", kCmosGuid), (Bytes{7, 0}));
}

class PlatformBoot : public BootFlow {
 protected:
  PlatformBoot() {
    AddOptions({2, 1});
    SetTimeout(0xFFFF);
    WriteBootFlowVariable(BootFlowCondition::PlatformBoot);
    firmware.handles.Add(platform);
  }

  ~PlatformBoot() override {
    EXPECT_EQ(ReadBootFlowVariable(), BootFlowCondition::Normal);
    EXPECT_EQ(Engine().boot_flow_nesting, 0U);
    EXPECT_EQ(UpperLayers().setup_runs, 0);
  }

  const PlatformBootProtocol platform{[]() EFIAPI { return Status::NoMedia; }};
};

TEST_F(PlatformBoot, HandsTheFirstOptionOverAndLeavesTheOrderAlone) {
  EXPECT_EQ(RunBootFlow(), Status::NoMedia);
  EXPECT_EQ(LoadOptions().boot.options.size(), 1U);
  EXPECT_EQ(ReadBootOrder(), (Numbers{2, 1}));
}

TEST_F(PlatformBoot, LeavesBootNextForTheNormalBoot) {
  SetGlobal(u"BootNext", BytesOf(uint16_t{1}));
  EXPECT_EQ(RunBootFlow(), Status::NotStarted);
  EXPECT_EQ(Global(u"BootNext"), (Bytes{1, 0}));
}

TEST_F(PlatformBoot, NeverEntersSetupWithItsShortList) {
  AddOption(2, 0);
  EXPECT_EQ(RunBootFlow(), Status::Unsupported);
}

TEST_F(PlatformBoot, IsCalledOffByAKeyThatIsHeldDown) {
  firmware.hardware.Set(RegisterSpace::Port, 0x64, 1, 0x1D);
  firmware.hardware.on_write = [&](const auto&) { firmware.keyboard.PushKey(efi::kScanDelete); };
  EXPECT_EQ(RunBootFlow(), Status::Unsupported);
  EXPECT_TRUE(Engine().setup_request.Stands());
  EXPECT_EQ(Engine().setup_request.LastAsker(), SetupAsker::SetupKey);
}

}  // namespace
