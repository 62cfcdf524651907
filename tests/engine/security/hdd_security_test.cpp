#include "engine/security/hdd_security.h"

#include "engine/base/engine_state.h"
#include "engine/security/hdd_list.h"
#include "engine/strings/hii_strings.h"
#include "tests/engine/boot/boot_fixture.h"
#include "tests/engine/fake_upper_layers.h"
#include "tests/fixtures/engine/test_drive.h"

namespace {

constexpr uint32_t kDriveLockedError = 0x03051004;

class DrivePrompt : public BootTest {
 protected:
  void Answer(std::u16string prompt, std::u16string_view keys) {
    firmware.script.Then([this, prompt] { EXPECT_TRUE(firmware.text.Shows(prompt)); }).Type(keys);
  }

  void Mistype(const std::u16string& prompt, int times) {
    for (int i = 0; i < times; ++i) {
      Answer(prompt, u"x\r");
      Answer(u"Invalid Password", u"\r");
    }
  }

  void Post() {
    WatchHddSecurity();
    EXPECT_TRUE(firmware.script.Finished());
  }
};

TEST_F(DrivePrompt, TheFifthAttemptMayStillUnlockAndTheFreezeForgetsThePassword) {
  TestDrive drive(2, "USER", "MASTER");
  Answer(u"P2:ABC 123─", u"");
  Mistype(u"Enter User password:", 3);
  Mistype(u"Enter Master password:", 1);
  Answer(u"Enter Master password:", u"master\r");
  Post();
  EXPECT_FALSE(drive.SecurityStatus() & HddSecurityProtocol::kLocked);
  EXPECT_FALSE(firmware.Reported(kDriveLockedError));
  EXPECT_EQ(firmware.handles.connected.size(), 1u);

  SecuredDrives().frozen = true;
  FreezeHddSecurity();
  EXPECT_TRUE(IsAllZero(GetHddSecurityDevice(0)->password.bytes));
}

TEST_F(DrivePrompt, EscLeavesAllFiveAttemptsToTheMasterPassword) {
  TestDrive drive(0, "USER", "MASTER");
  firmware.script.Key(efi::kScanEsc);
  Mistype(u"Enter Master password:", 4);
  Answer(u"Enter Master password:", u"x\r");
  Answer(u"Invalid Password. HDD is Locked", u"\r");
  Post();
  EXPECT_TRUE(firmware.Reported(kDriveLockedError));
}

TEST_F(DrivePrompt, AnExpiredDriveOnlyAsksForAPowerCycle) {
  TestDrive drive(0, "USER", "MASTER");
  for (int i = 0; i < 5; ++i) drive.WasteAttempt();
  Answer(u"Power-off the system and then power it on to unlock the drive", u"\r");
  Post();
  EXPECT_EQ(firmware.text.printed.find(u"Enter User"), std::u16string::npos);
  EXPECT_FALSE(firmware.Reported(kDriveLockedError));
}

TEST_F(DrivePrompt, AnEmptyPasswordClearsTheOneThatUnlockedTheDrive) {
  TestDrive drive(0, "USER");
  Answer(u"Enter User password:", u"user\r");
  Post();
  ASSERT_FALSE(drive.SecurityStatus() & HddSecurityProtocol::kLocked);

  EXPECT_FALSE(SetDrivePassword(1, u"", DrivePasswordKind::User));
  EXPECT_EQ(UpperLayers().boxes.back().message,
            u"Setting password is not supported for this drive");
  ASSERT_TRUE(SetDrivePassword(0, u"", DrivePasswordKind::User));
  EXPECT_EQ(GetHddSecurityDevice(0)->PasswordFlags(), 0u);
}

TEST_F(DrivePrompt, AHandleWithoutADriveHidesNoneAndALateDriveIsAskedForToo) {
  const HddSecurityProtocol pathless{};
  firmware.handles.Add(pathless);
  TestDrive open(0, "");
  const size_t strings = firmware.hii.StringCount(Engine().engine_hii_handle);
  Post();
  // Nothing showed the unlocked drive's name, so it is not yet a string of the package.
  EXPECT_EQ(firmware.hii.StringCount(Engine().engine_hii_handle), strings);
  // The status is written once, with the count.
  EXPECT_EQ(
      std::ranges::count(firmware.variables.writes, u"IDESecDev", &FakeVariables::Variable::name),
      1);
  EXPECT_EQ(firmware.variables.Get(u"IDESecDev", "3DD0DE67-02D7-4129-914A-9F377CC34B0D"_guid).at(0),
            1);
  Answer(u"Enter User password:", u"late\r");
  TestDrive late(1, "LATE");
  EXPECT_FALSE(late.SecurityStatus() & HddSecurityProtocol::kLocked);
  EXPECT_EQ(BuildHddSecurityList(), 2);
  EXPECT_EQ(GetHiiString(kEnginePackage, UpdateIdeSecDevVariable(1)), u"P1:ABC 123");
  EXPECT_EQ(UpdateIdeSecDevVariable(2), 0);
}

}  // namespace
