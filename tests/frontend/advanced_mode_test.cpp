/*
 * Drives the setup screens with keys, clicks and drags, then checks what is shown: title, selected
 * tab, focused row, help line and the bounds of pages. Each test calls StartSetup itself before it
 * touches the screen. The fixture's helpers read the page items and views as they stand at that
 * moment, so they have to be called again after each input.
 */
#include "engine/base/model.h"
#include "frontend/advanced/advanced_page.h"
#include "frontend/forms/favorites.h"
#include "frontend/forms/form_pages.h"
#include "frontend/items/item_content.h"
#include "gfx/overlays/tool_tip.h"
#include "gfx/screen/root_window.h"
#include "gfx/text/text_label.h"
#include "tests/fixtures/frontend/setup_fixture.h"
#include "widgets/containers/transition.h"

namespace {

// Left, top, width and height: the form reaches from y 111 to 577, so the drag from y 200 to 560
// further down stays inside it.
constexpr Rect kFormArea = Rect::FromSize(0, 111, 837, 466);

class AdvancedModeTest : public SetupTest {
 protected:
  // Empty when the item shows no text, and also when its first text has an empty area, since
  // nothing of that can be seen.
  static std::u16string FirstTextOf(const PageItem& item) {
    const std::vector<ScreenText> texts = TextsIn(item.View());
    return texts.empty() || texts[0].area.IsEmpty() ? u"" : texts[0].text;
  }
  static std::u16string HelpLine() { return FirstTextOf(*FindFramePart(FramePart::HelpLine)); }
  static std::u16string SelectedTab() {
    for (const Ref<PageItem>& tab : FindFramePart(FramePart::TabBar)->children) {
      if (tab->Widget()->IsSelected()) return FirstTextOf(*tab);
    }
    return u"";
  }
  // Null while it is hidden or behind the pages.
  static CToolTip* ShownTooltip() {
    CToolTip& tooltip = CRootWindow::GetInstance().ToolTip();
    // The first sibling lies behind the others, so a tooltip without a previous sibling is covered
    // even while it is flagged visible.
    return tooltip.GetView()->GetVisible() && tooltip.GetView()->GetPrevSibling() ? &tooltip
                                                                                  : nullptr;
  }
};

TEST_F(AdvancedModeTest, RightWalksRoundTheTabs) {
  StartSetup();
  // Eight presses for eight tabs: the last one has to wrap from My Favorites to Main.
  for (const auto* title :
       {u"Tuning", u"Advanced", u"Monitor", u"Boot", u"Tool", u"Exit", u"My Favorites", u"Main"}) {
    Key(efi::kScanRight);
    EXPECT_EQ(FormTitle(), title);
    EXPECT_EQ(SelectedTab(), title);
    EXPECT_EQ(Pages().current_form_page->View()->GetBounds(), kFormArea);
  }
}

TEST_F(AdvancedModeTest, ATabSwitchDuringASlideLeavesOnePageAtRest) {
  StartSetup();
  // Two slides are begun back to back and the jump follows in the same posted step. It must end
  // them at once, as TransitionIdle is asked right after it.
  Post([] {
    for (const uint16_t form : {FormId::Boot, FormId::Exit})
      SlideToForm(FindSetupPage(form)->page_number);
    EXPECT_FALSE(TransitionIdle());
    GotoForm(FindSetupPage(FormId::Boot)->page_number);
    EXPECT_TRUE(TransitionIdle());
  });
  // The hidden pages are checked too: one left shifted or half transparent by a slide would look
  // wrong when it is next shown.
  for (const Ref<PageItem>& page : FindFramePart(FramePart::FormHolder)->children) {
    EXPECT_EQ(page->View()->GetVisible(), page->record->form_id == FormId::Boot);
    EXPECT_EQ(page->View()->GetBounds(), kFormArea);
    EXPECT_EQ(page->View()->GetAlpha(), kOpaqueAlpha);
  }
}

TEST_F(AdvancedModeTest, TabsAndFormsRememberWhereTheUserWas) {
  StartSetup();
  OpenTab(u"Advanced");
  Activate(u"Power Management");
  EXPECT_EQ(Focused(), u"Advanced\\Power Management");
  FocusRow(u"Wake on LAN");
  EXPECT_EQ(HelpLine(), u"A network packet starts the machine.");

  // Goes to Monitor and back. The tab has to return to the form that was open in it, and that form
  // to its row.
  Key(efi::kScanRight);
  Key(efi::kScanLeft);
  EXPECT_EQ(FormTitle(), u"Power Management");
  EXPECT_EQ(Focused(), u"Wake on LAN");

  // Home leads to the path line at the top, which has no help text. Enter on it goes up one level,
  // where the link that was followed has the focus.
  Key(efi::kScanHome);
  EXPECT_EQ(HelpLine(), u"");
  Enter();
  EXPECT_EQ(FormTitle(), u"Advanced");
  EXPECT_EQ(Focused(), u"Power Management");
}

TEST_F(AdvancedModeTest, TheRememberedRowIsScrolledIntoSightOrGivesWayToTheFirst) {
  StartSetup();
  OpenTab(u"Tuning");
  Choose(u"CPU Core Voltage", u"Offset mode");
  // End focuses the last row, DRAM Voltage. The drag then pulls the content down by 360, which
  // takes that row out of sight but leaves it focused.
  Key(efi::kScanEnd);
  Drag({300, 200}, {300, 560});
  OpenTab(u"Main");
  OpenTab(u"Tuning");
  EXPECT_EQ(Focused(), u"DRAM Voltage");
  EXPECT_TRUE(kFormArea.Contains(FindRow(u"DRAM Voltage")->View()->GetBounds()));

  FocusRow(u"Core Voltage Offset (mV)");
  OpenTab(u"Main");
  // Confirming F2 takes the offset row off the form while another tab is open. The remembered row
  // is gone on return, so the focus falls to the first one.
  Key(efi::kScanF2);
  Click(u"Ok");
  OpenTab(u"Tuning");
  EXPECT_EQ(Focused(), u"Overclock Tuner");
  EXPECT_TRUE(kFormArea.Contains(FindRow(u"Overclock Tuner")->View()->GetBounds()));
}

TEST_F(AdvancedModeTest, ThePointerOpensLinksAndOptionsAndGoesBack) {
  AddTestDriver();
  StartSetup();
  OpenTab(u"Advanced");
  Click(u"SATA Configuration");
  Click(u"SATA Mode");
  EXPECT_EQ(Focused(), u"SATA Mode");
  // The click on the prompt just moved the focus; one on the value opens the options.
  Click(u"AHCI");
  Click(u"RAID");
  EXPECT_EQ(ValueOf(u"SATA Mode"), u"RAID");
  EXPECT_LT(FindRow(u"SATA Mode")->View()->GetY(), FindRow(u"Hot Plug")->View()->GetY());
  Click(u"Advanced\\SATA Configuration");

  // The driver's form counts as part of the tab it was opened from.
  Click(u"Test Device");
  EXPECT_EQ(SelectedTab(), u"Advanced");
  Click(u"Advanced\\Test Device");
  EXPECT_EQ(Focused(), u"Test Device");
}

TEST_F(AdvancedModeTest, APressEndsWithTheFormThatItBeganOn) {
  StartSetup();
  OpenTab(u"Advanced");
  MoveTo(Locate(u"Network Stack"));
  // The button goes down on a link and comes up after the form has changed. The lift must neither
  // follow the old link nor activate what now lies under the pointer.
  mouse.Press();
  Settle();
  Key(efi::kScanRight);
  mouse.Lift();
  Settle();
  EXPECT_EQ(FormTitle(), u"Monitor");
}

TEST_F(AdvancedModeTest, TabLeadsThroughTheHeaderAndTheBottomBarBackToTheForm) {
  StartSetup();
  OpenTab(u"Boot");
  FocusRow(u"Fast Boot");
  Type(u"\t");
  // In the header, Right moves along the items instead of switching the tab.
  Key(efi::kScanRight);
  EXPECT_EQ(Focused(), u"English");
  Type(u"\t");
  EXPECT_EQ(Focused(), u"Last Modified");
  Type(u"\t");
  EXPECT_EQ(Focused(), u"Fast Boot");
}

TEST_F(AdvancedModeTest, TooltipsAndTheFaqCardFollowThePointer) {
  StartSetup();
  MoveTo(Locate(u"MyFavorite(F3)"));
  ASSERT_TRUE(ShownTooltip());
  EXPECT_EQ(ShownTooltip()->Label().GetText(), u"Edit the My Favorite list");
  MoveTo(Locate(u"Hot Keys"));
  ASSERT_TRUE(ShownTooltip());
  // The extra parentheses keep the macro from splitting its argument at the commas inside the
  // braces.
  EXPECT_TRUE((Rect{0, 0, 1024, 768}.Contains(ShownTooltip()->GetView()->GetBounds())));

  const CView* host = CRootWindow::GetInstance().PageHost();
  MoveTo(Locate(u"Search on FAQ"));
  EXPECT_FALSE(ShownTooltip());
  EXPECT_EQ(TextsIn(host->GetLastChild()).at(0).text, u"Search for more answers in the FAQ page.");
  MoveTo({400, 650});
  // The card was the host's last child, in front of the page. With the page last again, the card
  // no longer covers it.
  EXPECT_EQ(host->GetLastChild(), Pages().advanced->View());
}

TEST_F(AdvancedModeTest, BackLeadsToTheTabThatTheLinkWasFollowedFrom) {
  StartSetup();
  ForEachControl([](const ControlRecord& control) {
    if (QuestionPromptText(control) == u"SATA Configuration") AddFavoriteEntry(control);
  });
  // One form is reached by two ways, and the path line and Esc must both lead back along the way
  // just taken, not along that of the visit before.
  for (const bool by_button : {true, false}) {
    OpenTab(u"My Favorites");
    Click(u"SATA Configuration");
    by_button ? Click(u"My Favorites\\SATA Configuration") : Key(efi::kScanEsc);
    EXPECT_EQ(SelectedTab(), u"My Favorites");
    EXPECT_TRUE(FindRow(u"Launch CSM"));

    OpenTab(u"Advanced");
    Click(u"SATA Configuration");
    by_button ? Click(u"Advanced\\SATA Configuration") : Key(efi::kScanEsc);
    EXPECT_EQ(FormTitle(), u"Advanced");
  }
}

}  // namespace
