// Setup as another driver meets it: its values and checks, its requests, and form sets that come
// and go.
#include "frontend/session/confirmed_actions.h"
#include "tests/fixtures/frontend/setup_fixture.h"

namespace {

constexpr size_t kLightByte = 6;
// Gear takes two bytes from here, so the variable is at least 18 bytes long.
constexpr size_t kGearByte = 16;

class OtherDriverTest : public SetupTest {
 protected:
  OtherDriverTest() { AddTestDriver(); }

  // Without a link the test stays on the device's first form; with one it goes a level deeper, and
  // Escape then leads back through Test Device to Advanced.
  void OpenDevice(std::u16string_view link = {}) {
    StartSetup();
    OpenTab(u"Advanced");
    Activate(u"Test Device");
    if (!link.empty()) Activate(link);
  }

  // This reads the firmware's variable and not the values on the page, so an edit shows up here
  // only after it was written.
  Bytes Stored() const { return firmware.variables.Get(kVariable.name, kVariable.guid); }
  // The whole text collected so far is searched. A test that expects a new line has to clear
  // debug_text first, or an older line would satisfy it.
  bool Logged(std::string_view line) const {
    return firmware.debug_text.find(line) != std::string::npos;
  }

  static constexpr const FormVariable& kVariable = test_forms::kTestDevice;
};

TEST_F(OtherDriverTest, RowsShowItsOwnValuesAndAcceptedOnesAreSaved) {
  Bytes settings = Stored();
  // The odd Gear value is planted before setup opens, so that setup meets it on its first read of
  // the variable.
  StoreAt<uint16_t>(settings, kGearByte, 0x777);
  firmware.variables.Set(kVariable.name, kVariable.guid, settings, kVariable.attributes);
  OpenDevice();
  EXPECT_EQ(ValueOf(u"Service Date"), u"07/24/2031");
  EXPECT_EQ(ValueOf(u"Label"), u"FULL") << "a string of full length has no terminator";
  EXPECT_EQ(ValueOf(u"Gear"), u"High") << "a value that is no option becomes the default";
  SavePng("setup_other_driver");

  // Two kinds of refusal: 13 is turned down by the driver and the row falls back to 10, while 201
  // is out of range and brings up a box that must be closed first.
  TypeInto(u"Speed", u"13");
  EXPECT_EQ(ValueOf(u"Speed"), u"10") << "the driver refuses it";
  TypeInto(u"Speed", u"201");
  EXPECT_TRUE(Shows(u"Invalid Input Range"));
  Enter();
  EXPECT_EQ(Focused(), u"Speed");
  TypeInto(u"Speed", u"42");
  TypeInto(u"Label", u"ab");

  // A date row that belongs to a driver edits only that driver's value. The clock's day is kept
  // here to show that it does not move with it.
  const efi::Time clock = firmware.Clock();
  Activate(u"Service Date");
  Key(efi::kScanUp);
  Enter();
  EXPECT_EQ(ValueOf(u"Service Date"), u"07/25/2031");
  EXPECT_EQ(firmware.Clock().day, clock.day);

  ConfirmOnExitTab(u"Save Changes & Exit");
  // Byte by byte: Speed 42, the year 0x07EF = 2031, month 7, day 25, Light off, one zero byte,
  // then "ab" with its unused characters cleared, and at byte 16 Gear as 0x0200. The bogus 0x777
  // has thus been replaced by the default.
  const Bytes expected = {42, 0, 0xEF, 7, 7, 25, 0, 0, 'a', 0, 'b', 0, 0, 0, 0, 0, 0x00, 0x02};
  EXPECT_EQ(ToVector(ByteView(Stored()).first(expected.size())), expected);
}

TEST_F(OtherDriverTest, ChecksRefuseTheSaveAndNothingIsWritten) {
  OpenDevice();
  // Speed 99 fails at the submit and 98 at the consistency check. The first refusal leaves the
  // form open and editable, so the second value can simply be typed over it.
  for (const auto& [speed, title] :
       {std::pair{u"99", u"Submit error"}, {u"98", u"Inconsistency error"}}) {
    TypeInto(u"Speed", speed);
    // Cleared just before the save, so that every write seen afterwards belongs to it.
    firmware.variables.writes.clear();
    ConfirmSaveAndExit();
    Settle();
    Enter();
    EXPECT_TRUE(Shows(title));
    Enter();
    EXPECT_EQ(Focused(), u"Speed") << "no second box follows";
    EXPECT_TRUE(firmware.variables.writes.empty());
  }
}

// Fast Boot is a valid change in another form set. It must stay unwritten too when the driver
// refuses Speed, so the save is all or nothing.
TEST_F(OtherDriverTest, ARefusedReviewKeepsSetupOpenAndStoresNothing) {
  StartSetup();
  OpenTab(u"Boot");
  Activate(u"Fast Boot");
  OpenTab(u"Advanced");
  Activate(u"Test Device");
  TypeInto(u"Speed", u"99");
  firmware.variables.writes.clear();
  Key(efi::kScanF10);
  EXPECT_TRUE(Shows(u"Fast Boot [Disabled]->[Enabled]"));
  Enter();
  EXPECT_TRUE(Shows(u"Submit error"));
  Enter();
  EXPECT_TRUE(IsInSetup());
  EXPECT_TRUE(firmware.resets.empty());
  EXPECT_TRUE(firmware.variables.writes.empty());
}

TEST_F(OtherDriverTest, RequestsToLeaveOnlyAskForConfirmation) {
  OpenDevice(u"Requests");
  for (const auto& [button, question] : {std::pair{u"Request Reset", u"Reset without saving?"},
                                         {u"Request Submit", u"Save configuration and exit?"},
                                         {u"Request Exit", u"Quit without saving?"}}) {
    Activate(button);
    EXPECT_TRUE(Shows(question));
    EXPECT_EQ(Focused(), u"Ok");
    // This moves from Ok to the other button, so Enter declines. Setup stays on the same form and
    // the next request can be tried.
    Key(efi::kScanRight);
    Enter();
    EXPECT_EQ(Focused(), button);
  }
}

// Light is followed through each request: a discard returns it to Off, Apply stores 1 and stays,
// and a discard with leave drops the next change, so the reopened form shows On.
TEST_F(OtherDriverTest, FormRequestsSubmitOrDiscardAndMayLeave) {
  OpenDevice(u"Requests");
  Activate(u"Light");
  Activate(u"Discard Form");
  EXPECT_EQ(ValueOf(u"Light"), u"Off");

  Activate(u"Light");
  Activate(u"Apply Form");
  EXPECT_EQ(Stored()[kLightByte], 1);
  EXPECT_EQ(FormTitle(), u"Requests");

  Activate(u"Light");
  Activate(u"Discard and Leave");
  EXPECT_EQ(FormTitle(), u"Test Device");
  Activate(u"Requests");
  EXPECT_EQ(ValueOf(u"Light"), u"On");

  Activate(u"Light");
  // From here every write fails. The form must neither close nor lose the change: once the hook is
  // gone, the same submit stores 0 without Light being touched again.
  firmware.variables.on_write = [](auto&) { return Status::DeviceError; };
  Activate(u"Submit and Leave");
  EXPECT_TRUE(Shows(u"could not be saved"));
  Enter();
  EXPECT_EQ(FormTitle(), u"Requests");

  firmware.variables.on_write = nullptr;
  Activate(u"Submit and Leave");
  EXPECT_EQ(Stored()[kLightByte], 0);
  EXPECT_EQ(FormTitle(), u"Test Device");
}

TEST_F(OtherDriverTest, ItsQuestionGetsAGraphicalBox) {
  OpenDevice(u"Services");
  for (const auto& [button, line] : {std::pair{u"Yes", "answer 0"}, {u"No", "answer 1"}}) {
    firmware.debug_text.clear();
    Activate(u"Ask a Question");
    EXPECT_TRUE(Shows(u"Is the light on?"));
    Click(button);
    EXPECT_TRUE(Logged(line));
    EXPECT_EQ(Focused(), u"Ask a Question");
  }
  firmware.debug_text.clear();
  // The focus is back on the button, so Enter asks once more. Escape counts as No and closes only
  // the box, not the form beneath it.
  Enter();
  Key(efi::kScanEsc);
  EXPECT_TRUE(Logged("answer 1"));
  EXPECT_EQ(FormTitle(), u"Services");
}

TEST_F(OtherDriverTest, InstalledFormSetGetsALinkAndGivesWayWhenRemoved) {
  OpenDevice(u"Services");
  // The second round installs the form set again after it was unplugged, which would fail on
  // anything left over from the first.
  for (int round = 0; round < 2; ++round) {
    Activate(u"Install Second");
    // One Escape leaves Services and the next leaves Test Device, which ends on Advanced, where
    // the new link appears.
    Key(efi::kScanEsc);
    Key(efi::kScanEsc);
    Activate(u"Second Device");
    EXPECT_EQ(ValueOf(u"Power"), u"Off");
    // The form set goes away while its own form is open, so setup has to fall back to Advanced,
    // now without the link.
    Activate(u"Unplug");
    EXPECT_EQ(FormTitle(), u"Advanced");
    EXPECT_FALSE(Shows(u"Second Device"));
    Activate(u"Test Device");
    Activate(u"Services");
  }
}

TEST_F(OtherDriverTest, FormSetRemovedUnderAPopupLeavesThePopupItsFocus) {
  OpenDevice();
  Key(efi::kScanF1);
  // The driver's forms vanish beneath the open help box. The box must keep the focus, and the
  // change to Advanced is checked once it is closed.
  test_driver.Withdraw();
  Settle();
  EXPECT_EQ(Focused(), u"Ok");
  Enter();
  EXPECT_EQ(FormTitle(), u"Advanced");
  EXPECT_FALSE(Shows(u"Test Device"));
}

}  // namespace
