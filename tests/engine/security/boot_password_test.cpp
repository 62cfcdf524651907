#include "engine/security/boot_password.h"
#include "engine/base/password_encoding.h"
#include "engine/base/value_cache.h"
#include "engine/base/variable_index.h"
#include "engine/post/post_screen.h"
#include "engine/post/setup_entry.h"
#include "engine/startup/console_watch.h"
#include "platform/protocols/post_requests.h"
#include "tests/engine/boot/boot_fixture.h"

namespace {

class Password : public BootTest {
 protected:
  explicit Password(FakeFirmware::Options options = {}) : BootTest(options) {}

  AccessLevel Enter(std::u16string_view text) {
    Engine().access_level = AccessLevel::None;
    firmware.script.Type(text).Type(u"\r");
    size_t tries = 1;
    return CheckBootPassword(tries);
  }

  Bytes SystemAccess() const {
    return firmware.variables.Get(u"SystemAccess", "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid);
  }
};

TEST_F(Password, EachPasswordGrantsItsLevel) {
  SetEngineSetup(LogoMode::Text, u"User", u"12345678901234567890");
  EXPECT_EQ(Enter(u"\buSEx\br"), AccessLevel::User);
  EXPECT_EQ(SystemAccess(), Bytes{1});
  EXPECT_EQ(Enter(u"123456789012345678901"), AccessLevel::Full);
  EXPECT_EQ(SystemAccess(), Bytes{0});
  EXPECT_EQ(Enter(u"use"), AccessLevel::None);

  SetEngineSetup(LogoMode::Text, u"user");
  EXPECT_EQ(Enter(u"user"), AccessLevel::Full);
  EXPECT_EQ(Enter(u""), AccessLevel::None);
}

TEST_F(Password, TheUpperCasedTextIsAcceptedToo) {
  Bytes setup = TerminatedBytes(u"PLAIN");
  setup.resize(sizeof(EngineSetup));
  firmware.variables.Set(EngineSetup::kName, EngineSetup::kGuid, setup);
  EXPECT_EQ(Enter(u"plain"), AccessLevel::Full);
}

// The setup pages show the bytes where the forms place them, whatever the variable's size, and the
// checks must see the same passwords.
TEST_F(Password, AVariableOfAnotherSizeKeepsItsPasswords) {
  SetEngineSetup(LogoMode::Text, u"user", u"admin");
  const Bytes setup = firmware.variables.Get(EngineSetup::kName, EngineSetup::kGuid);
  for (const size_t size : {kEnginePasswordsSize, sizeof(EngineSetup) + 1, size_t{300}}) {
    SCOPED_TRACE(size);
    Bytes stored = setup;
    stored.resize(size, 0x77);
    firmware.variables.Set(EngineSetup::kName, EngineSetup::kGuid, stored, efi::kVariableNvBs);
    EXPECT_TRUE(GetInstalledPasswords().user);
    EXPECT_TRUE(GetInstalledPasswords().administrator);
    EXPECT_EQ(Enter(u"user"), AccessLevel::User);
    EXPECT_EQ(Enter(u"admin"), AccessLevel::Full);
  }

  // While setup runs, its own copy is the one that counts.
  firmware.variables.Set(EngineSetup::kName, EngineSetup::kGuid, Bytes(sizeof(EngineSetup)));
  Values().current.resize(VariableIndex::EngineSetup + 1);
  Bytes longer = setup;
  longer.resize(sizeof(EngineSetup) + 10);
  Values().current[VariableIndex::EngineSetup] = longer;
  EXPECT_EQ(Enter(u"admin"), AccessLevel::Full);
}

TEST_F(Password, TheEncodingCoversTheWholeFieldUnlessThereIsNoPassword) {
  EXPECT_EQ(EncodePassword({u"a\0b", 3}, 7), (Bytes{0x75, 0x12, 0x68, 0x24, 0x9C, 0x36, 0}));
  EXPECT_EQ(EncodePassword(u"", 4), Bytes(4));
}

TEST_F(Password, EscCostsNoTryAndTheThirdMistakeHaltsEvenInsideANotification) {
  SetEngineSetup(LogoMode::Text, u"user");
  const auto field_shows = [&](std::u16string text) {
    return [&, text] {
      EXPECT_EQ(firmware.text.TextAt(39, 15, text.size()), text);
      EXPECT_EQ(firmware.text.TextAt(37, 13, 16), u"┌─Enter Password");
      EXPECT_EQ(firmware.text.At(39, 13).attribute, 0x1F);
    };
  };
  firmware.script.Type(u"abc")
      .Then(field_shows(u"*** "))
      .Key(efi::kScanEsc)
      .Then(field_shows(u" "));
  firmware.script.Type(u"a\rx").Then(field_shows(u"Invalid Password")).Type(u"\rb\r\rc\r");
  firmware.script.Type(u"\ruser\r").Then(field_shows(u"Invalid Password"));
  BootServices().RaiseTpl(efi::Tpl::Callback);
  EXPECT_TRUE(firmware.script.RunUntilHalt(CheckPostPassword));
  EXPECT_TRUE(firmware.script.Finished());
  EXPECT_EQ(Engine().access_level, AccessLevel::None);
  EXPECT_TRUE(firmware.Reported(0x03051001));
}

TEST_F(Password, TheLogoComesBackAfterThePrompt) {
  SetEngineSetup(LogoMode::Logo, u"user");
  InitPostScreen();
  const auto logo = firmware.display.pixels;
  firmware.script.Then([&] { EXPECT_NE(firmware.display.pixels, logo); }).Type(u"user\r");
  CompletePostScreen();
  EXPECT_TRUE(firmware.display.pixels == logo);
  EXPECT_EQ(Engine().access_level, AccessLevel::Full);
}

TEST_F(Password, TheLogoIsReadBackOnlyWhenAPromptWillCoverIt) {
  SetEngineSetup(LogoMode::Logo);
  InitPostScreen();
  const auto logo = firmware.display.pixels;
  CompletePostScreen();
  EXPECT_EQ(firmware.display.pixels_read, 0U);
  EXPECT_TRUE(firmware.display.pixels == logo);
  EXPECT_EQ(Engine().access_level, AccessLevel::None);
}

TEST_F(Password, ThePlatformCanWaiveThePostPrompt) {
  SetEngineSetup(LogoMode::Text, u"user");
  PasswordRequestProtocol request{.skip_prompt = 1};
  firmware.handles.Add(request);
  EXPECT_FALSE(CheckUserPasswordRequest());
  request.force_prompt = 1;
  firmware.script.Type(u"user\r");
  EXPECT_TRUE(CheckUserPasswordRequest());
}

TEST_F(Password, SetupAsksForTheAdministratorOnce) {
  SetEngineSetup(LogoMode::Text, u"", u"admin");
  EXPECT_FALSE(CheckPostPassword());
  Engine().post_status.Enter(PostStatus::BootPopup);
  firmware.script.Type(u"admin\r");
  NotifySetupEntry();
  NotifySetupEntry();
  EXPECT_EQ(Engine().access_level, AccessLevel::Full);
  EXPECT_EQ(UpperLayers().mode_selections, 1);
}

class LateKeyboard : public Password {
 protected:
  LateKeyboard() : Password({.keyboard = false}) { SetEngineSetup(LogoMode::Logo, u"user"); }

  const ConsoleControlProtocol control{
      .SetMode = [](ConsoleControlProtocol*, ConsoleControlProtocol::Mode)
                     EFIAPI { return Status::Success; }};
};

TEST_F(LateKeyboard, ThePromptComesWhenTheKeyboardArrives) {
  ASSERT_EQ(RegisterConsoleWatches(), Status::Success);
  EXPECT_EQ(Engine().post_status, PostStatus::Started);
  firmware.handles.Add(control);
  EXPECT_EQ(Engine().post_status, PostStatus::LogoScreen);
  firmware.script.Type(u"user\r");
  firmware.keyboard.Install();
  CompletePostScreen();
  EXPECT_EQ(Engine().access_level, AccessLevel::Full);

  firmware.keyboard.PushKey(efi::kScanF2);
  firmware.events.Advance(Milliseconds(500));
  EXPECT_TRUE(Engine().setup_request.Stands());
  EXPECT_EQ(Engine().setup_request.LastAsker(), SetupAsker::SetupKey);
}

TEST_F(LateKeyboard, APlainKeyboardIsEnoughToLogIn) {
  firmware.keyboard.Install(/*with_key_code_protocol=*/false);
  EXPECT_EQ(Enter(u"user"), AccessLevel::Full);
}

}  // namespace
