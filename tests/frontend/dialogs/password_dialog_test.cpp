/*
 * Works the password dialog by keyboard and mouse and compares the password bytes in two places:
 * the value cache, which the dialog changes, and the firmware variable, which changes only with a
 * save. SetUp leaves the dialog open on the administrator password, so each test of that fixture
 * begins by typing into it. A carriage return in the typed text moves from one entry to the next,
 * then to the button, and finally presses it.
 */
#include "engine/base/password_encoding.h"
#include "engine/base/value_cache.h"
#include "engine/base/variable_index.h"
#include "tests/fixtures/frontend/setup_fixture.h"

namespace {

constexpr size_t kOffset = offsetof(EngineSetup, administrator_password);
constexpr size_t kSize = sizeof(EngineSetup::Password);

class PasswordDialogTest : public SetupTest {
 protected:
  void SetUp() override {
    StartSetup();
    OpenTab(u"Main");
    Activate(u"Security");
    Activate(u"Administrator Password");
  }

  // The variable must reach at least to kOffset + kSize, or the subspan is out of range.
  static Bytes PasswordIn(const Bytes& variable) {
    return ToVector(ByteView(variable).subspan(kOffset, kSize));
  }
  static Bytes Cached() { return PasswordIn(CopyCacheEntry(VariableIndex::EngineSetup)); }
  Bytes Stored() const {
    return PasswordIn(firmware.variables.Get(EngineSetup::kName, EngineSetup::kGuid));
  }
};

TEST_F(PasswordDialogTest, SetsAPasswordThatIsTypedTwiceAndStoresItEncoded) {
  EXPECT_TRUE(Shows(u"Create New Password"));
  EXPECT_FALSE(Shows(u"Enter Current Password"));
  // The two entries differ in their last letter, so the dialog must refuse them and leave the
  // cached field all zero.
  Type(u"abc\rabd\r\r");
  EXPECT_TRUE(Shows(u"Invalid Password"));
  EXPECT_EQ(Cached(), Bytes(kSize));

  Enter();
  EXPECT_FALSE(Shows(u"*")) << "the entries are empty again";
  // Backspace in an empty entry does nothing, the x is deleted again and the é is not taken, which
  // leaves "abc". It matches "ABC" because case does not count.
  Type(u"\babx\bc\u00e9\rABC");
  SavePng("dialog_new_password");
  Type(u"\r\r");
  EXPECT_EQ(Focused(), u"Administrator Password");
  EXPECT_EQ(Stored(), Bytes(kSize));
  ConfirmOnExitTab(u"Save Changes & Exit");
  EXPECT_EQ(Stored(), EncodePassword(u"ABC", kSize));
}

TEST_F(PasswordDialogTest, ChangingOrClearingNeedsTheCurrentPassword) {
  const std::u16string longest(EngineSetup::kPasswordLength, u'x');
  // The y and z are past the longest password and are dropped, so the shorter repeat still
  // matches.
  Type(longest + u"yz\r" + longest + u"\r\r");
  ASSERT_EQ(Cached(), EncodePassword(longest, kSize));

  Enter();
  // The leading return skips the current password. Two such attempts get the plain message; the
  // third wrong one below gets the question about a retry.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Type(u"\rnew\rnew\r\r");
    EXPECT_TRUE(Shows(u"Invalid Password"));
    Enter();
  }
  Type(u"xxx\rnew\rnew");
  SavePng("dialog_change_password");
  Type(u"\r\r");
  EXPECT_TRUE(Shows(u"Invalid Current Password. Retry?"));
  Enter();
  Type(longest + u"\rnew\rnew\r\r");
  ASSERT_EQ(Cached(), EncodePassword(u"new", kSize));

  // The first return opens the dialog. "NEW" passes as the current password, and two empty new
  // entries mean that it is to be cleared.
  Type(u"\rNEW\r\r\r\r");
  EXPECT_TRUE(Shows(u"Clear Old Password. Continue?"));
  Click(u"Cancel");
  EXPECT_EQ(Cached(), EncodePassword(u"new", kSize));
  // Cancel has led back to the dialog with its entries empty, so no return is needed to open it.
  // The fifth one here answers the question.
  Type(u"new\r\r\r\r\r");
  EXPECT_EQ(Cached(), Bytes(kSize));
  EXPECT_EQ(FormTitle(), u"Security");
}

TEST_F(PasswordDialogTest, NothingTypedOutlivesCancelOrEsc) {
  const std::function<void()> ways_out[] = {[this] { Click(u"Cancel"); },
                                            [this] { Key(efi::kScanEsc); }};
  for (const auto& leave : ways_out) {
    Type(u"abc\rabc");
    // Weak references show whether the page and its widgets, which hold the typed text, are
    // destroyed on leaving.
    const Weak<PageItem> dialog = Pages().password_dialog;
    const Weak<CView> widgets = dialog->view;
    leave();
    EXPECT_FALSE(dialog || widgets);
    EXPECT_EQ(Cached(), Bytes(kSize));
    EXPECT_EQ(Focused(), u"Administrator Password");
    Enter();
  }
}

using StoredPasswordTest = SetupTest;

// The page asks for the current password wherever the password prompt sees one: in a variable that
// is longer than its record, and in a field whose first character alone is zero.
TEST_F(StoredPasswordTest, ThePageAndThePromptSeeTheSamePasswords) {
  Bytes setup = EncodePassword(u"", kSize);
  // This is the low byte of the second character, so the first one stays zero.
  setup[sizeof(char16_t)] = 'X';
  AppendBytes(setup, EncodePassword(u"admin", kSize));
  setup.resize(sizeof(EngineSetup) + 19);
  firmware.variables.Set(EngineSetup::kName, EngineSetup::kGuid, setup, efi::kVariableNvBs);
  StartSetup();
  EXPECT_FALSE(IsInSetup()) << "the prompt comes first";
  Type(u"admin\r");
  OpenTab(u"Main");
  Activate(u"Security");
  Activate(u"User Password");
  EXPECT_TRUE(Shows(u"Enter Current Password"));
}

}  // namespace
