// The hook dispatchers, and the members that no other test reaches.

#include "engine/base/hooks.h"

#include "engine/base/model.h"
#include "engine/boot/boot_hooks.h"
#include "engine/model/setup_page_tree.h"
#include "engine/post/post_keys.h"
#include "engine/post/post_logo.h"
#include "engine/security/drive_relock.h"
#include "platform/base/format.h"
#include "platform/base/protocols.h"
#include "platform/protocols/ata_bus.h"
#include "platform/protocols/engine_variables.h"
#include "platform/protocols/post_requests.h"
#include "platform/protocols/setup_key_status.h"
#include "tests/fixtures/engine/engine_fixture.h"

namespace {

std::string calls;

template <char kName>
void Note() {
  calls += kName;
}

class HookTest : public EngineTest {
 protected:
  HookTest() { calls.clear(); }
};

TEST_F(HookTest, TheDefaultRunsOnlyForAHookThatIsLeftOut) {
  HookTable hooks{
      .post_password = {{[] { return true; }, [] { return Note<'p'>(), false; }}},
      .before_reset = {{Note<'1'>, Note<'2'>}},
  };
  hooks.spare_27.emplace();
  Engine().hook_table = &hooks;
  DispatchHook(Hooks().before_reset, Note<'x'>);
  DispatchHook(Hooks().spare_27, Note<'x'>);
  DispatchHook(Hooks().after_boot, Note<'d'>);
  EXPECT_TRUE(RunPostPasswordHook());
  EXPECT_EQ(calls, "12dp");
}

TEST_F(HookTest, KeysMapToActions) {
  constexpr uint32_t kValid = efi::kShiftStateValid;
  const std::pair<KeyRecord, ControlAction> cases[] = {
      {{0, u'\t', kValid}, ControlAction::Next},
      {{0, u'\t', kValid | efi::kLeftShift}, ControlAction::Previous},
      {{0, u'\t', kValid | efi::kLeftShift | efi::kLeftAlt}, ControlAction::None},
      {{0, u'\r', kValid | efi::kLeftControl}, ControlAction::None},
      {{0, u'k'}, ControlAction::HelpUp},
      {{0, u'K'}, ControlAction::Alpha},
      {{0, u'7'}, ControlAction::Numeric},
      {{efi::kScanEsc}, ControlAction::Abort},
  };
  for (const auto& [key, action] : cases) EXPECT_EQ(RunKeyToActionHook(key), action);
}

TEST_F(HookTest, ThePlatformCanAskAfterTheSetupKey) {
  InstallSetupKeyStatusProtocol();
  const auto* keys = LocateProtocol<SetupKeyStatusProtocol>();
  bool setup = true;
  uint32_t condition = 1;
  EXPECT_EQ(keys->PollSetupRequest(nullptr, &condition), Status::InvalidParameter);
  EXPECT_EQ(keys->PollSetupRequest(&setup, &condition), Status::NotReady);
  firmware.keyboard.PushKey(efi::kScanF8);
  EXPECT_EQ(keys->PollSetupRequest(&setup, &condition), Status::Success);
  EXPECT_FALSE(setup);
  EXPECT_EQ(condition, 6U);
}

TEST_F(HookTest, ARequestedResetHappensOnce) {
  ResetRequestProtocol request{1, 1};
  firmware.handles.Add(request);
  EXPECT_TRUE(firmware.script.RunUntilHalt(HandleResetRequest));
  HandleResetRequest();
  EXPECT_EQ(firmware.resets, std::vector{efi::ResetType::Warm});
}

TEST_F(HookTest, OnlyUnlockedProtectedDrivesLoseTheirPreservedSettings) {
  alignas(8) static AtaDevice drives[3];
  AtaBusProtocol bus{.ExecuteNonDataCommand = [](AtaDevice* drive, AtaCommand* command) EFIAPI {
    calls += Format("%d:%X,%X,%d ", drive - drives, command->command, command->features,
                    uint16_t{command->count});
    return Status::Success;
  }};
  const uint16_t security[] = {0x01, 0x03, 0x07};
  AtaListLink* last = &bus.devices;
  for (size_t i = 0; i < 3; ++i) {
    drives[i] = {.sata_features = 0x40, .security_status = security[i], .link = {&bus.devices}};
    last = last->next = &drives[i].link;
  }
  firmware.handles.Add(bus);
  DisableSataSettingsPreservation();
  EXPECT_EQ(calls, "1:EF,90,6 ");
}

TEST_F(HookTest, TheAcpiPointerIsCopiedLowAndWipedWhileTheRegionIsUnlocked) {
  static constexpr uint64_t kLow = 0xF0000;
  const LegacyRegionProtocol region{.CopyToRegion = [](const void*, size_t, size_t size,
                                                       LegacyRegionProtocol::Copy* copy) EFIAPI {
    calls += Format("%d ", size);
    if (copy) *copy = {kLow, size};
    return Status::Success;
  }};
  firmware.handles.Add(region);
  Bytes pointer(36);
  BootServices().InstallConfigurationTable(&efi::kAcpi10TableGuid, pointer.data());
  HandOverAcpiPointer();
  firmware.variables.Set(u"Exitflag", LegacyRegionProtocol::kGuid, {1});
  HandOverAcpiPointer();
  EXPECT_EQ(calls, "36 5 ");

  firmware.variables.Set(kSetupName, kSetupGuid, Bytes(450, 1));
  firmware.hardware.Set(RegisterSpace::Msr, 0x26E, 8, 0x0505);
  size_t wiped = 0;
  firmware.hardware.on_write = [&](const FakeHardware::Access& write) {
    if (write.space != RegisterSpace::Memory) return;
    EXPECT_EQ(write.address, kLow + wiped++);
    EXPECT_EQ(firmware.hardware.Get(RegisterSpace::Msr, 0x26E, 8), 0x1818181818181818U);
  };
  ClearLegacyRegion();
  EXPECT_EQ(wiped, 36U);
  EXPECT_EQ(firmware.hardware.Get(RegisterSpace::Msr, 0x26E, 8), 0x0505U);
  EXPECT_EQ(firmware.hardware.Get(RegisterSpace::Msr, 0xC0010010, 8), 0U);
}

TEST_F(HookTest, MainFormsHangFromTheRootAndSomeGetNoTab) {
  constexpr Guid kOther = "941BC855-BF7E-4FCB-882F-7AEAD15C9D47"_guid;
  constexpr uint16_t kTitle = 7;
  constexpr uint32_t kAttached = PageRecord::kAttached;
  constexpr uint32_t kTopLevel = PageRecord::kDynamicTopLevel;
  SetupModel& model = Model();
  model.identities = {{kMainFormSetGuid}, {kOther}, {"11111111-2222-3333-4444-555555555555"_guid}};
  struct Case {
    uint16_t identity;
    uint16_t form_id;
    uint16_t parent;
    uint32_t flags;
  };
  const Case cases[] = {
      {0, FormId::Main, kRootPage, kAttached},
      {0, FormId::Exit, kRootPage, kAttached},
      {0, FormId::Root, kTitle, kTopLevel},
      {0, FormId::Standalone, kTitle, kTopLevel},
      {1, 0, kTitle, kTopLevel},
      {1, FormId::Main, kTitle, kAttached},
      {2, FormId::Main, kTitle, kAttached},
      {0, FormId::Root + 1, kTitle, kAttached},
  };
  for (const Case& page : cases) {
    model.pages.push_back({.page_id_index = page.identity,
                           .form_id = page.form_id,
                           .parent_page = kTitle,
                           .flags = kAttached});
  }
  AdjustSetupPages();
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(model.pages[i].parent_page, cases[i].parent) << i;
    EXPECT_EQ(model.pages[i].flags, cases[i].flags) << i;
  }
}

}  // namespace
