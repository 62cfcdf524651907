// The rows of the main form set that only the running system can fill in, and its special links.
#include "frontend/items/question_rows.h"
#include "engine/base/engine_state.h"
#include "engine/boot/boot_options.h"
#include "frontend/session/confirmed_actions.h"
#include "platform/base/text.h"
#include "tests/fakes/fake_volume.h"
#include "tests/fixtures/frontend/setup_fixture.h"

namespace {

// Three boot options exist before setup starts. The second has %s in its name, which must reach
// the screen unchanged and not be taken as a format.
class QuestionRowsTest : public SetupTest {
 protected:
  QuestionRowsTest() {
    AddBootOption(1, u"First Disk");
    AddBootOption(2, u"Second %s Disk");
    AddBootOption(3, u"Third Disk");
  }

  std::vector<uint16_t> StoredOrder() const {
    return ToElements<uint16_t>(firmware.variables.Get(u"BootOrder", efi::kGlobalVariableGuid));
  }
};

TEST_F(QuestionRowsTest, BootOrderRowsSwapAndSave) {
  StartSetup();
  OpenTab(u"Boot");
  // There is one row for each option, so three options give no fourth.
  EXPECT_FALSE(FindRow(u"Boot Option #4"));
  // The chosen option trades places with the one that was there: 1, 2, 3 becomes 3, 2, 1. Moving
  // it to the front and shifting the others would give 3, 1, 2.
  Choose(u"Boot Option #1", u"Third Disk");
  EXPECT_EQ(ValueOf(u"Boot Option #2"), u"Second %s Disk");
  EXPECT_EQ(ValueOf(u"Boot Option #3"), u"First Disk");
  EXPECT_EQ(Focused(), u"Boot Option #1");
  SavePng("setup_boot_order");
  ConfirmOnExitTab(u"Save Changes & Exit");
  EXPECT_EQ(StoredOrder(), (std::vector<uint16_t>{3, 2, 1}));
}

TEST_F(QuestionRowsTest, HiddenOptionLeavesNoGapInTheNumbers) {
  PowerOn();
  // Loaded after PowerOn and changed before setup starts, so the boot rows are built with the
  // option already in force.
  LoadOptions().hide_hidden_boot_options = true;
  Bytes option = firmware.variables.Get(u"Boot0002", efi::kGlobalVariableGuid);
  // The attributes come first in a boot option, so the flag goes into byte 0 and the rest of the
  // entry is kept.
  option[0] |= BootOption::kHidden;
  firmware.variables.Set(u"Boot0002", efi::kGlobalVariableGuid, option);
  StartSetup();
  OpenTab(u"Boot");
  EXPECT_EQ(ValueOf(u"Boot Option #2"), u"Third Disk");
  EXPECT_FALSE(FindRow(u"Boot Option #3"));
  EXPECT_FALSE(Shows(u"Second"));
}

TEST_F(QuestionRowsTest, CountThatOverstatesItsListGivesNoExtraRows) {
  PowerOn();
  const FormVariable& table = setup_forms::kBoardFormTable;
  Bytes entries = firmware.variables.Get(table.name, table.guid);
  // The count in the first two bytes now claims 5000 entries while the data keeps its length. The
  // rows must follow the data that is really there.
  StoreAt<uint16_t>(entries, 0, 5000);
  firmware.variables.Set(table.name, table.guid, entries, table.attributes);
  StartSetup();
  OpenTab(u"Tool");
  EXPECT_LT(FindFormContainer(*Pages().current_form_page)->children.size(), 20u);
}

TEST_F(QuestionRowsTest, OverrideBootsAtOnceButNotBeforeANeededReset) {
  StartSetup();
  OpenTab(u"Boot");
  Activate(u"Third Disk");
  EXPECT_EQ(booted, std::vector<uint16_t>{3});
  EXPECT_EQ(Focused(), u"Third Disk");

  // While a reset is forced, Enter on the same row must not boot. Clearing the request afterwards
  // leaves the Virtualization change as the only reason for the question that follows.
  Engine().setup_request.Force();
  Enter();
  Engine().setup_request = SetupRequest{};
  OpenTab(u"Advanced");
  Activate(u"Virtualization");
  OpenTab(u"Boot");
  Activate(u"First Disk");
  EXPECT_TRUE(Shows(u"Save configuration and reset?"));
  Enter();
  // Still the one boot from the start of the test: neither the forced case nor First Disk added
  // another.
  EXPECT_EQ(booted.size(), 1u);
  EXPECT_EQ(firmware.resets.size(), 1u);
}

TEST_F(QuestionRowsTest, ShellWarnsOnlyWhenNoPathStarts) {
  FakeVolume drive;
  StartSetup();
  OpenTab(u"Exit");
  Activate(u"Launch the Shell from a Drive");
  EXPECT_TRUE(Shows(u"The Secure Boot is enabled"));
  Enter();

  // Only this one path loads and every other is reported as not found, so the launch has to go on
  // after a failure. Before this hook was set no path started, which brought up the warning.
  firmware.images.on_load = [](const DevicePath& path, ByteView) {
    const auto file = path.Find(efi::NodeKind::FilePath);
    const bool second = file && Ucs2FromBytes(file->data) == u"\\EFI\\Tools\\Shell.efi";
    return second ? Status::Success : Status::NotFound;
  };
  firmware.images.on_start = [&](auto&) {
    // The started program leaves the display in another mode, and setup must return to its own
    // width of 1024.
    firmware.display.SetMode(&firmware.display, 1);
    return Status::Success;
  };
  Enter();
  EXPECT_EQ(firmware.images.started.size(), 1u);
  EXPECT_EQ(Focused(), u"Launch the Shell from a Drive");
  EXPECT_EQ(firmware.display.Width(), 1024u);
}

TEST_F(QuestionRowsTest, DeletingABootOptionRebuildsTheFormThatItRunsOn) {
  StartSetup();
  OpenTab(u"Advanced");
  Activate(u"Delete Boot and Driver Options");
  Activate(u"Delete Boot Option");
  // The choice is made in a row of the very form that the deletion rebuilds, so the row may be
  // replaced while its own change is still being handled.
  Choose(u"Delete Boot Option", u"First Disk");
  Enter();
  OpenTab(u"Boot");
  EXPECT_FALSE(Shows(u"First Disk"));
  EXPECT_FALSE(FindRow(u"Boot Option #3"));

  // Loading the earlier values again must also bring back the deleted option, in its old first
  // place.
  Key(efi::kScanF2);
  Enter();
  EXPECT_EQ(ValueOf(u"Boot Option #1"), u"First Disk");
}

TEST_F(QuestionRowsTest, OrderStoredByTheBootPageSurvivesTheNextSave) {
  StartSetup();
  // The order is set directly, as the boot page would leave it. Leaving that page stores it, and
  // the general save that follows must not put the older order of the rows over it.
  Pages().pending_boot_order = {2, 3, 1};
  ExecuteConfirmedAction(ConfirmedAction::LeaveBootPage);
  ExecuteConfirmedAction(ConfirmedAction::SaveChanges);
  EXPECT_EQ(StoredOrder(), (std::vector<uint16_t>{2, 3, 1}));
}

TEST_F(QuestionRowsTest, ClockRowsRunAndTheDateRowSetsTheClock) {
  StartSetup();
  const std::u16string time = ValueOf(u"System Time");
  // More than two seconds pass, so the shown time has changed whatever fraction of a second the
  // test began at.
  RunFor(2100);
  EXPECT_NE(ValueOf(u"System Time"), time);

  Activate(u"System Date");
  Key(efi::kScanUp);
  // The clock runs on while the picker is open. Setting the date must change the day only, which
  // the check for hour 9 confirms.
  RunFor(1100);
  SavePng("setup_date_picker");
  Enter();
  EXPECT_EQ(firmware.Clock().day, 2);
  EXPECT_EQ(firmware.Clock().hour, 9);
  EXPECT_EQ(ValueOf(u"System Date"), u"01/02/2025");
}

TEST_F(QuestionRowsTest, ThePickersButtonsSpeakTheLanguageOfSetup) {
  // The language is stored before setup starts, so the first page is already built in German.
  firmware.variables.Set(u"PlatformLang", efi::kGlobalVariableGuid,
                         TerminatedBytes(std::string_view("de-DE")));
  StartSetup();
  Activate(u"Systemdatum");
  SavePng("setup_date_picker_de");
  EXPECT_TRUE(Shows(u"Setzen"));
  EXPECT_TRUE(Shows(u"Abbrechen"));
  EXPECT_FALSE(Shows(u"Cancel"));
  Key(efi::kScanEsc);

  // Also after the language changed while setup runs.
  FocusRow(u"Systemsprache");
  // Plus steps the language row to the next language, here from German to Spanish, and the picker
  // opened afterwards must not reuse its German buttons.
  Type(u"+");
  Activate(u"Fecha del sistema");
  EXPECT_TRUE(Shows(u"Fijar"));
  EXPECT_TRUE(Shows(u"Cancelar"));
  EXPECT_FALSE(Shows(u"Abbrechen"));
}

// Forms without repeated rows keep their widgets when the language changes.
TEST_F(QuestionRowsTest, TheSwitchesHalvesSpeakTheLanguageOfSetup) {
  using Halves = std::vector<std::u16string>;
  // The switch is the last child of its row, and the texts in its view are its two halves. A
  // missing row gives a readable text, so that the comparison fails with a reason instead of
  // reading through a null pointer.
  const auto halves = [this](std::u16string_view prompt) {
    Halves texts;
    const PageItem* row = FindRow(prompt);
    if (!row) return Halves{u"(no such row)"};
    for (const ScreenText& text : TextsIn(row->children.back()->View())) texts.push_back(text.text);
    return texts;
  };
  StartSetup();
  OpenTab(u"Tuning");
  EXPECT_EQ(halves(u"Optimal Tuning"), (Halves{u"On", u"Off"}));
  OpenTab(u"Advanced");
  Activate(u"CPU Configuration");
  EXPECT_EQ(halves(u"Simultaneous Multithreading"), (Halves{u"On", u"Off"}));

  // The form stays in front while the language popup changes the language.
  Click(u"English");
  Click(u"Deutsch");
  // The form was not left or opened again, so its existing switch must have taken the new words.
  EXPECT_EQ(halves(u"Simultanes Multithreading"), (Halves{u"Ein", u"Aus"}));
  SavePng("setup_switch_de");

  // The question of the main form, and a form that was built in another language.
  OpenTab(u"Übersicht");
  FocusRow(u"Systemsprache");
  Type(u"+");
  OpenTab(u"Ajuste");
  EXPECT_EQ(halves(u"Ajuste óptimo"), (Halves{u"Sí", u"No"}));
}

TEST_F(QuestionRowsTest, ClickOnAPromptFocusesItsValueButNotALockedOne) {
  StartSetup();
  Click(u"System Time");
  EXPECT_EQ(Focused(), u"System Time");
  // A locked row gives no focus to a click, so the focus must not land on it.
  Click(u"Access Level");
  EXPECT_NE(Focused(), u"Access Level");
}

}  // namespace
