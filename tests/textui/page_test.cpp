// Pages, tabs, focus and scrolling of the text-mode menu.
#include "engine/base/value_cache.h"
#include "platform/base/format.h"
#include "tests/textui/application_fixture.h"

namespace {

using PageTest = ApplicationTest;

TEST_F(PageTest, ShowsAPageAndMovesToItsNeighbours) {
  forms.Checkbox({.id = 1, .prompt = u"Switch", .help = u"What it does"})
      .Ref({.id = 2, .prompt = u"Details"}, 4)
      .Ref({.id = 3, .prompt = u"Nowhere"}, 99)
      .Form(2, u"Second")
      .Form(3, u"Third")
      .Form(4, u"Below")
      .Checkbox({.id = 4, .prompt = u"Inner", .offset = 1});
  Start(/*last_tab=*/3);

  EXPECT_TRUE(screen.Row(0).find(u"UEFI BIOS Utility") != std::u16string::npos);
  EXPECT_EQ(screen.At(0, 0).attribute, 0x1F);
  EXPECT_EQ(screen.Row(1), u"    Main  Second  Third");
  EXPECT_EQ(screen.At(4, 1).attribute, 0x71);
  EXPECT_EQ(screen.At(10, 1).attribute, 0x17);
  EXPECT_EQ(screen.TextAt(3, 3, 6), u"Switch");
  EXPECT_EQ(Value(3), u"[Disabled]");
  EXPECT_EQ(screen.TextAt(1, 4, 9), u"► Details");
  EXPECT_EQ(screen.TextAt(67, 3, 12), u"What it does");
  EXPECT_EQ(screen.TextAt(67, 24, 9), u"ESC: Exit");

  Press({kLeft});
  EXPECT_EQ(ShownFormId(), 3);
  Press({kRight, kDown, kEnter, kLeft, kRight, kRight});
  EXPECT_EQ(Prompt(3), u"Inner");
  EXPECT_EQ(screen.Row(1), u"    Main");

  Press({kEsc});
  EXPECT_EQ(ShownFormId(), 1);
  EXPECT_EQ(escapes, 0);
  Press({kEsc});
  EXPECT_EQ(ShownFormId(), 1);
  EXPECT_EQ(escapes, 1);

  Press({kDown, kEnter});
  EXPECT_TRUE(IsFocused(5));
  EXPECT_EQ(ShownFormId(), 1);
}

TEST_F(PageTest, EscapeFollowsTheWayThatWasTaken) {
  forms.Ref({.id = 1}, 2).Ref({.id = 2}, 3).Form(2, u"Middle").Ref({.id = 3}, 3).Form(3, u"End");
  Start();

  Press({kEnter, kEnter, kEsc});
  EXPECT_EQ(ShownFormId(), 2);
  Press({kEsc, kDown, kEnter});
  EXPECT_EQ(ShownFormId(), 3);
  Press({kEsc});
  EXPECT_EQ(ShownFormId(), 1);
}

TEST_F(PageTest, APageThatIsItsOwnParentIsBuiltAndDrawn) {
  forms.Form(2, u"Ring").Text(u"Inside");
  setup_data.AddFormSet(forms);
  driver.Install(forms);
  EnterSetup();
  GetPageRecord(2)->parent_page = 2;
  StartOnModel(2);

  Press({kEsc});
  EXPECT_EQ(Prompt(3), u"Inside");
  EXPECT_EQ(escapes, 1);
}

TEST_F(PageTest, TabsThatDoNotFitComeInRuns) {
  for (uint16_t form = 2; form <= 12; ++form)
    forms.Form(form, Format(u"A rather long tab %d", form));
  Start(/*last_tab=*/12);
  EXPECT_EQ(screen.At(99, 1).character, u'►');
  EXPECT_EQ(screen.At(2, 1).character, u' ');

  Press({kLeft});
  EXPECT_EQ(screen.At(2, 1).character, u'◄');
  EXPECT_TRUE(screen.Row(1).ends_with(u"tab 12"));
}

TEST_F(PageTest, ScrollsALongPage) {
  for (uint16_t i = 1; i <= 40; ++i) {
    forms.Checkbox({.id = i, .prompt = Format(u"Question %d", i), .offset = i});
  }
  Start();
  EXPECT_EQ(Prompt(27), u"Question 25");
  EXPECT_EQ(Prompt(28), u"");
  EXPECT_EQ(screen.At(65, 3).character, u'▲');
  EXPECT_EQ(screen.At(65, 27).character, u'▼');
  EXPECT_EQ(screen.At(65, 4).character, u'█');
  EXPECT_EQ(screen.At(65, 26).character, u'░');

  struct Step {
    Key key;
    std::u16string_view top;
    size_t focused_row;
  };
  const Step steps[] = {
      {kUp, u"Question 16", 27},
      {kDown, u"Question 1", 3},
      {efi::kScanPageDown, u"Question 16", 27},
      {efi::kScanPageUp, u"Question 1", 3},
      {efi::kScanEnd, u"Question 16", 27},
      {efi::kScanHome, u"Question 1", 3},
  };
  for (const Step& step : steps) {
    Press({step.key});
    EXPECT_EQ(Prompt(3), step.top);
    EXPECT_TRUE(IsFocused(step.focused_row));
    EXPECT_EQ(screen.At(65, step.focused_row == 3 ? 4 : 26).character, u'█');
  }

  Press(std::vector(25, kDown));
  EXPECT_EQ(Prompt(3), u"Question 2");
  EXPECT_TRUE(IsFocused(27));
}

TEST_F(PageTest, TheFocusPassesOverWhatCannotBeChanged) {
  forms.Checkbox({.id = 1, .prompt = u"First"})
      .GrayOutIf(expr::Equals(1, 0))
      .Checkbox({.id = 2, .prompt = u"Greyed", .offset = 1})
      .EndIf()
      .SuppressIf(expr::Equals(1, 0))
      .Checkbox({.id = 3, .prompt = u"Suppressed", .offset = 2})
      .EndIf()
      .Subtitle(u"Heading")
      .Text(u"Reading", u"42 units")
      .Checkbox({.id = 4, .prompt = u"Last", .offset = 3});
  Start();
  EXPECT_EQ(screen.At(kPromptColumn, 4).attribute, 0x78);
  EXPECT_EQ(Prompt(5), u"Heading");
  EXPECT_EQ(Value(6), u"42 units");

  Press({kDown});
  EXPECT_TRUE(IsFocused(7));
  Press({kUp, u'+', kDown});
  EXPECT_TRUE(IsFocused(4));
  EXPECT_EQ(Prompt(5), u"Suppressed");
}

TEST_F(PageTest, TheHelpScrollsToItsEndAndNoFurther) {
  std::u16string help;
  for (int line = 1; line <= 15; ++line) help += Format(u"Line %02d\n", line);
  forms.Checkbox({.id = 1, .help = help});
  Start();

  Type(u"km");
  EXPECT_EQ(screen.TextAt(67, 3, 7), u"Line 02");
  Type(u"mmmmmm");
  EXPECT_EQ(screen.TextAt(67, 3, 7), u"Line 05");
  Type(u"k");
  EXPECT_EQ(screen.TextAt(67, 3, 7), u"Line 04");
}

TEST_F(PageTest, AnInconsistencyHoldsTheFocusAndThePage) {
  forms.Ref({.id = 1}, 2)
      .Form(2, u"Below")
      .Checkbox({.id = 2})
      .InconsistentIf(u"That cannot be", expr::Equals(2, 1))
      .Checkbox({.id = 3, .offset = 1});
  Start();
  Press({kEnter, u'+'});

  for (const Key& key : {kDown, kEsc}) {
    Queue({key});
    ExpectBox(u"That cannot be");
    Press({kEnter});
    EXPECT_EQ(ShownFormId(), 2);
    EXPECT_TRUE(IsFocused(3));
  }
  Press({u'+', kEsc});
  EXPECT_EQ(ShownFormId(), 1);
  EXPECT_EQ(escapes, 0);
}

TEST_F(PageTest, ACallbackMayReplaceOrRemoveItsOwnForms) {
  const FormBuilder::Question trigger{
      .id = 1, .prompt = u"More", .flags = ifr::question::kCallback};
  FormBuilder other(kOtherFormSet, u"Other");
  other.VarStore(1, "Config", 64).Form(7, u"Dynamic").Checkbox(trigger);
  FakeFormDriver other_driver;
  other_driver.stores[u"Config"] = Bytes(64);
  other_driver.Install(other);
  forms.Text(u"The first page");
  Start();
  ASSERT_TRUE(application->OpenPage(*FindPageByFormId(kOtherFormSet, 7)));

  other.Checkbox({.id = 2, .prompt = u"A new question", .offset = 1});
  other_driver.on_callback = [&](FakeFormDriver::Call& call) {
    if (call.action == efi::BrowserAction::Changed) other_driver.Update(other);
    return Status::Success;
  };
  Type(u"+");
  EXPECT_EQ(Prompt(4), u"A new question");
  EXPECT_TRUE(IsFocused(3));

  other_driver.on_callback = [&](FakeFormDriver::Call& call) {
    if (call.action == efi::BrowserAction::Changed) other_driver.Remove();
    return Status::Success;
  };
  Type(u"+");
  EXPECT_EQ(Prompt(3), u"The first page");
}

TEST_F(PageTest, ADriverMayKeepALinkFromOpening) {
  forms.Ref({.id = 1, .flags = ifr::question::kCallback}, 2).Form(2, u"Below");
  Start();
  for (const Status answer : {Status::AccessDenied, Status::Success}) {
    driver.on_callback = [&](auto&) { return answer; };
    Press({kEnter});
    EXPECT_EQ(ShownFormId(), answer == Status::Success ? 2 : 1);
  }
}

TEST_F(PageTest, TheNavigationHelpCanBeClicked) {
  forms.Checkbox({.id = 1});
  Start();
  Type(u"+");

  ExpectBox(u"Quit without saving?");
  Queue({kEsc});
  Point(67, 24, PointerEventKind::LeftClick);
  EXPECT_FALSE(application->exit);

  ExpectBox(u"Save configuration and exit?");
  Queue({kEnter});
  Point(99, 23, PointerEventKind::LeftClick);
  EXPECT_TRUE(application->exit && Values().changes_saved);
  EXPECT_EQ(driver.stores[u"Config"][0], 1);
}

TEST_F(PageTest, TheFunctionKeysDoWhatTheNavigationHelpSays) {
  forms.Checkbox({.id = 1});
  own_hot_keys = true;
  Start();
  Type(u"+");

  Queue({kEsc});
  ExpectBox(u"Quit without saving?");
  Press({kEsc});
  EXPECT_FALSE(application->exit);

  Queue({efi::kScanF1});
  ExpectBox(u"F12: Print Screen");
  Press({kEnter, efi::kScanF9});
  EXPECT_FALSE(application->exit);

  Queue({efi::kScanF4});
  ExpectBox(u"Save configuration and exit?");
  Press({kEnter});
  EXPECT_TRUE(application->exit && Values().changes_saved);
  EXPECT_EQ(driver.stores[u"Config"][0], 1);
}

}  // namespace
