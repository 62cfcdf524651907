// Drive security, driver health and the platform's policies, as a visit to setup meets them.

#include "board/security/sensor_hub.h"
#include "engine/base/defaults.h"
#include "engine/base/engine_state.h"
#include "engine/base/password_encoding.h"
#include "engine/base/value_cache.h"
#include "engine/security/hdd_security.h"
#include "forms/setup_forms_bytes.h"
#include "frontend/review/stored_change_log.h"
#include "platform/base/boot_mode.h"
#include "platform/base/text.h"
#include "platform/protocols/engine_variables.h"
#include "platform/protocols/platform_security.h"
#include "platform/protocols/setup_preferences.h"
#include "platform/uefi/hob.h"
#include "tests/fakes/host_files.h"
#include "tests/fixtures/engine/test_drive.h"
#include "tests/fixtures/frontend/setup_fixture.h"

namespace {

using setup_forms::SetupBytes;

class SecurityPages : public SetupTest {
 protected:
  // Setup has to start after WatchHddSecurity, and the TestDrive must already exist: its first
  // argument is the number in the row's label, so this opens the page of a drive made with 2.
  void OpenDrive() {
    PowerOn();
    WatchHddSecurity();
    StartSetup();
    Activate(u"Security");
    Activate(u"P2:ABC 123");
  }

  // A range that does not fit inside the entry gives an empty vector, so a comparison with
  // expected bytes fails instead of reading past the end. ToVector copies within the same
  // expression, while what CopyCacheEntry returned is still alive.
  static Bytes Cached(uint32_t variable, size_t offset, size_t size) {
    return ToVector(Slice(CopyCacheEntry(variable), offset, size).value_or(ByteView()));
  }
};

TEST_F(SecurityPages, TheCurrentDrivePasswordWithEmptyNewOnesTurnsSecurityOff) {
  TestDrive drive(2, "");
  OpenDrive();
  Activate(u"Set User Password");
  // No password is set yet, so the new one is typed twice and no current one comes first.
  Type(u"abc\rabc\r\r");
  EXPECT_EQ(ValueOf(u"Security Enabled"), u"Yes");
  SavePng("drive_security");

  Activate(u"Set User Password");
  // Now "abc" comes once, as the current password, and the two new entries stay empty.
  Type(u"abc\r\r\r");
  Click(u"Ok");
  // The drive's own status and the row on the page are checked apart, so a page that only redraws
  // itself would not pass.
  EXPECT_FALSE(drive.SecurityStatus() & HddSecurityProtocol::kEnabled);
  EXPECT_EQ(ValueOf(u"Security Enabled"), u"No");
}

// The drive's page fills in its read-only state; the review and the log hold only the user's
// change.
TEST_F(SecurityPages, WhatTheDrivePageFilledInIsNeitherReviewedNorLogged) {
  TestDrive drive(2, "");
  OpenDrive();
  EXPECT_EQ(ValueOf(u"Security Supported"), u"Yes");
  OpenTab(u"Boot");
  Activate(u"Boot Configuration");
  Choose(u"Setup Mode", u"Iko Mode");
  Key(efi::kScanF10);
  EXPECT_TRUE(Shows(u"->[Iko Mode]"));
  EXPECT_FALSE(Shows(u"Security Supported"));
  Enter();

  const std::vector<std::u16string> log =
      ParseChangeLog(firmware.variables.Get(kChangeLogName, kSetupPreferencesGuid));
  // The user's change is the second entry. The assertion stops the test here if there are fewer,
  // because the next line indexes the log.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[1].starts_with(u"Setup Mode [")) << Narrow(log[1]);
}

// The list of drives fills the status in for the last drive, and the page of another fills it in
// anew: neither is a change of the user's.
TEST_F(SecurityPages, OpeningAnotherDrivesPageIsNoChange) {
  // Only this drive has a master password, so opening its page must replace the state that the
  // list left behind from the drive at 2.
  TestDrive first(0, "", "master");
  TestDrive second(2, "");
  PowerOn();
  WatchHddSecurity();
  StartSetup();
  Activate(u"Security");
  Activate(u"P0:ABC 123");
  EXPECT_EQ(ValueOf(u"Master Password Set"), u"Yes");
  Key(efi::kScanF10);
  EXPECT_TRUE(Shows(u"You have not made any changes to the BIOS settings."));
}

TEST_F(SecurityPages, APasswordThatAFrozenDriveRefusesIsStoredNowhere) {
  TestDrive drive(2, "");
  OpenDrive();
  // The freeze falls between opening the page and typing, so it is the attempt to set the password
  // that meets it.
  FreezeHddSecurity();
  Activate(u"Set User Password");
  Type(u"abc\rabc\r\r");
  EXPECT_TRUE(Shows(u"ERROR"));
  EXPECT_TRUE(Shows(u"Invalid Password"));
  // The expected value is 128 zero bytes. An entry too short for the range would fail as well,
  // since Cached then returns nothing.
  EXPECT_EQ(Cached(VariableIndex::DriveSecurity, 18, 128), Bytes(128));
}

TEST_F(SecurityPages, OneControllerIsRepairedAndTheOtherLeadsToItsForm) {
  SensorHub hub;
  // The hub starts before the drivers are counted and before setup runs, so both find its
  // controllers.
  hub.Start(ReadBuiltFile("generated/forms/sensor_hub_forms.hii"));
  CountHealthDrivers();
  StartSetup();
  OpenTab(u"Advanced");
  Activate(u"Driver Health");
  Activate(u"Sensor Hub Driver     Repair Required");
  Activate(u"Sensor Controller     Repair Required");
  EXPECT_TRUE(Shows(u"The sensors are calibrated."));
  Enter();
  // The row has to be found under its new text, which shows that the list was built again after
  // the repair.
  EXPECT_TRUE(FindRow(u"Sensor Controller     Healthy"));
  SavePng("driver_health");

  Activate(u"Lighting Controller     Configuration Required");
  Enter();
  EXPECT_TRUE(FindRow(u"LED Strip"));
  Key(efi::kScanEsc);
  EXPECT_EQ(FormTitle(), u"Controllers");
}

TEST_F(SecurityPages, TheFirstSaveSettlesAnAutomaticCsm) {
  firmware.variables.Set(u"DefaultBootOrder", kDefaultBootOrderGuid, {1, 0});
  // The user changes nothing in this test: the save alone has to work out the CSM state and the
  // boot device filter, and to delete the default boot order.
  SetSetupByte(SetupBytes::kLaunchCsm, 0);
  StartSetup();
  ConfirmOnExitTab(u"Save Changes");
  EXPECT_EQ(SetupByte(SetupBytes::kCsmState), 1);
  EXPECT_EQ(ToVector(*Slice(StoredSetup(), SetupBytes::kBootDeviceFilter.offset, 5)),
            (Bytes{0, 5, 5, 2, 5}));
  EXPECT_FALSE(firmware.variables.Find(u"DefaultBootOrder", kDefaultBootOrderGuid));
}

TEST_F(SecurityPages, LoadingDefaultsCopiesThePcrBanks) {
  // 0x12 has bits 1 and 4 set, and PCRBitmap's 0x03 has bits 0 and 1. Of the ten bytes expected
  // below, the first five are nonzero at places 0 and 1 and the last five at places 1 and 4.
  Tpm2DataProtocol tpm{.active_pcr_banks = 0x12};
  tpm.settings[0x13] = 7;
  firmware.handles.Add(tpm);
  firmware.variables.Set(u"PCRBitmap", "70FFF0FF-A543-45B9-8BE3-1BDB90412080"_guid, {0x03});
  StartSetup();
  ConfirmOnExitTab(u"Load Optimized Defaults");
  EXPECT_EQ(Cached(VariableIndex::Setup, 0x1C, 10), (Bytes{1, 2, 0, 0, 0, 0, 2, 0, 0, 1}));
  // This byte comes from settings[0x13]; its offset in the Setup variable is one higher.
  EXPECT_EQ(Cached(VariableIndex::Setup, 0x14, 1), Bytes{7});
}

// Each way into graphical setup, with an administrator password set. Every one asks for the
// password before it shows anything of its own.
struct Start {
  // Becomes the test's name suffix, so it may hold only letters, digits and underscores.
  const char* name;
  uint16_t key;  // Pressed at the logo.
  // Without a value the hand-off block reports a full configuration boot.
  std::optional<BootMode> boot_mode;
  bool update_requested;  // "EnterIkoUpdate" is 1.
  // Must be absent while the password is asked for and present once it is accepted.
  std::u16string_view shown;
};

class EachStart : public SetupTest, public testing::WithParamInterface<Start> {
 protected:
  Bytes hand_off;  // The firmware keeps a pointer to it.
};

TEST_P(EachStart, AsksForTheAdministratorPasswordFirst) {
  const Start& start = GetParam();
  // The variable is laid out by hand in field order: an empty first password, then the
  // administrator's, then the logo mode.
  Bytes setup = EncodePassword(u"", sizeof(EngineSetup::Password));
  AppendBytes(setup, EncodePassword(u"admin", sizeof(EngineSetup::Password)));
  AppendValue(setup, LogoMode::Logo);
  firmware.variables.Set(EngineSetup::kName, EngineSetup::kGuid, setup, efi::kVariableNvBs);
  // The length of 16 covers the 8-byte header, a 4-byte version and the 4-byte boot mode, so a
  // reader that steps by it lands on the end marker.
  hand_off = ToVector(BytesOf(efi::HobHeader{efi::HobHeader::kHandOff, 16}));
  AppendValue(hand_off, uint32_t{0});
  AppendValue(hand_off, start.boot_mode.value_or(BootMode::FullConfiguration));
  AppendValue(hand_off, efi::HobHeader{efi::HobHeader::kEndOfList, sizeof(efi::HobHeader)});
  // Nothing may be appended to hand_off after this, since growing the vector would move the bytes
  // that the table points to.
  BootServices().InstallConfigurationTable(&efi::kHobListGuid, hand_off.data());
  if (start.update_requested) {
    firmware.variables.Set(kEnterIkoUpdateName, kEnterIkoUpdateGuid, {1}, efi::kVariableNvBs);
  }

  StartBootFlow(start.key);
  ASSERT_EQ(firmware.text.TextAt(39, 13, 14), u"Enter Password");
  ASSERT_FALSE(Shows(start.shown));
  Type(u"admin\r");
  EXPECT_TRUE(Shows(start.shown));
  EXPECT_EQ(Engine().access_level, AccessLevel::Full);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, EachStart,
    testing::Values(Start{"SetupKey", efi::kScanDelete, {}, false, u"System Language"},
                    Start{"BootMenuKey", efi::kScanF8, {}, false, u"Please select boot device"},
                    Start{"Recovery", efi::kScanDelete, BootMode::Recovery, false, u"Iko Flash"},
                    Start{"FlashUpdate", efi::kScanDelete, BootMode::FlashUpdate, false,
                          u"Update failed!"},
                    Start{"UpdateRequested", efi::kScanDelete, {}, true, u"Iko Flash"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
