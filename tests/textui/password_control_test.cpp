#include "engine/base/password_encoding.h"
#include "engine/base/value_cache.h"
#include "engine/security/hdd_security.h"
#include "tests/fixtures/engine/test_drive.h"
#include "tests/textui/application_fixture.h"

namespace {

constexpr size_t kPasswordSize = 40;
constexpr size_t kDriveStatusSize = 146;

class PasswordControlTest : public ApplicationTest {
 protected:
  PasswordControlTest() {
    setup_data.data.variables[VariableIndex::DriveSecurity] = {
        .guid = "3DD0DE67-02D7-4129-914A-9F377CC34B0D"_guid,
        .name = u"IDESecDev",
        .attributes = efi::kVariableBootServiceAccess,
        .var_store_id = VariableIndex::DriveSecurity,
        .flags = VariableRecord::kEfiVarStore,
        .size = kDriveStatusSize};
    forms = FormBuilder(kTestFormSet, u"Test");
    setup_data.Declare(forms, VariableIndex::EngineSetup);
    setup_data.Declare(forms, VariableIndex::DriveSecurity);
    forms.Form(1, u"Security");
    Store(VariableIndex::EngineSetup, Bytes(kEngineSetupSize));
  }

  void AddAdministratorPassword(uint8_t flags = 0) {
    forms.Password(
        {.id = 1, .store = VariableIndex::EngineSetup, .offset = kPasswordSize, .flags = flags}, 3,
        20);
  }

  static Bytes AdministratorPassword() {
    return ToVector(
        *Slice(CopyCacheEntry(VariableIndex::EngineSetup), kPasswordSize, kPasswordSize));
  }

  // Types the entries, and dismisses the message that they must lead to.
  void ExpectRefusal(std::u16string_view entries, std::u16string message) {
    script.Type(entries);
    ExpectBox(std::move(message));
    Press({kEnter});
  }
};

TEST_F(PasswordControlTest, SetsChecksAndClearsTheAdministratorPassword) {
  // The passwords of the selected drive must not stand in for the administrator's.
  TestDrive drive(0, "USER", "MASTER");
  UpdateIdeSecDevVariable(0);
  AddAdministratorPassword();
  Start();

  ExpectRefusal(u"\rab\r", u"Invalid Input Range");
  ExpectRefusal(u"\rabc\rabd\r", u"Invalid Password");
  ExpectRefusal(u"\r\r", u"Invalid Password");
  EXPECT_TRUE(IsAllZero(AdministratorPassword()));

  script.Type(u"\rabc");
  ExpectBox(u"│*** ");
  Type(u"\rabc\r");
  std::vector<uint16_t> encoded{u'A', u'B', u'C'};
  encoded.resize(20);
  for (size_t p = 1; p <= 20; ++p) encoded[p - 1] ^= p * Engine().password_multiplier;
  EXPECT_EQ(AdministratorPassword(), ToVector(ElementBytes(encoded)));

  ExpectRefusal(u"\rabd\r", u"Invalid Password");
  EXPECT_EQ(AdministratorPassword(), ToVector(ElementBytes(encoded)));

  script.Type(u"\rAbC\r\r");
  ExpectBox(u"Clear Old Password. Continue?");
  Queue({kRight, kEnter});
  ExpectBox(u"Create New Password");
  Press({kEnter, kEnter});
  EXPECT_TRUE(IsAllZero(AdministratorPassword()));
}

TEST_F(PasswordControlTest, ADrivePasswordThatTheDriveRefusesIsStoredNowhere) {
  TestDrive drive(0, "");
  FreezeHddSecurity();
  constexpr uint16_t kUserPasswordOffset = 18;
  forms.Password({.id = 1,
                  .store = VariableIndex::DriveSecurity,
                  .offset = kUserPasswordOffset,
                  .flags = ifr::question::kCallback},
                 0, 32);
  Store(VariableIndex::DriveSecurity, Bytes(kDriveStatusSize));
  Start();

  ExpectRefusal(u"\rabc\rabc\r", u"Invalid Password");
  EXPECT_TRUE(IsAllZero(*GetControlValue(Question(1))));
  EXPECT_TRUE(driver.calls.empty());
}

TEST_F(PasswordControlTest, AReadOnlyPasswordOpensNoDialog) {
  AddAdministratorPassword(ifr::question::kReadOnly);
  Start();
  Queue({kEnter});
  script.Then([&] { EXPECT_FALSE(screen.Shows(u"Create New Password")); });
  Press({});
}

}  // namespace
