/*
 * Lays out the Advanced Mode page as one flat table of item templates and builds the page from it.
 * A build removes the old form pages and the old tree, creates the frame, and then hands its empty
 * containers to the builders of the tabs and the hardware monitor. Those containers are looked up
 * by their Frame codes, so the table and the lookups have to agree. The tree hangs from the shared
 * page state, where the lookups and the F7 handler find it.
 */
#include "frontend/advanced/advanced_page.h"

#include "frontend/advanced/hardware_monitor.h"
#include "frontend/dialogs/date_time_popup.h"
#include "frontend/forms/artwork.h"
#include "frontend/forms/faq_panel.h"
#include "frontend/forms/form_pages.h"
#include "frontend/forms/form_tabs.h"
#include "frontend/forms/mode_frame.h"
#include "frontend/forms/mode_pages.h"
#include "frontend/forms/toolbar_buttons.h"
#include "frontend/items/page_template.h"
#include "frontend/items/pages.h"
#include "frontend/items/palette.h"
#include "frontend/review/change_review.h"
#include "frontend/session/enter_setup.h"
#include "widgets/containers/page_container.h"
#include "widgets/controls/titled_control.h"
#include "widgets/layouts/placement_layout.h"

namespace {

using Frame = ModeFrame;

// The current record is saved before the switch, while it still names the place in Advanced Mode
// that the user is leaving.
void OnIkoModeButton() {
  Pages().focus_before_iko = Pages().current_record;
  ShowIkoModePage();
}

// Tab moves the focus through the root's children in this order.
constexpr PageItemTemplate kFrameItems[] = {
    Item(WidgetType::Page, Frame::Root).As(ItemType::AdvancedRoot),
    Item(WidgetType::Image, Frame::Backdrop).In(Frame::Root),
    Item(WidgetType::Image, Frame::Artwork).In(Frame::Root),
    Item(WidgetType::Image, Frame::MakerLogo).In(Frame::Root),
    Item(WidgetType::Image, Frame::Title).In(Frame::Root),
    Item(WidgetType::Label, Frame::Version).In(Frame::Root).Text(StringId::VersionLine),

    Item(WidgetType::SetupPage, Frame::FormArea).In(Frame::Root),
    Item(WidgetType::HorizontalList, Frame::TabBar).In(Frame::FormArea),
    Item(WidgetType::Page, Frame::FormHolder).In(Frame::FormArea),
    Item(WidgetType::Image, Frame::HelpIcon).In(Frame::FormArea),
    Item(WidgetType::Label, Frame::HelpLine).In(Frame::FormArea),

    Item(WidgetType::Page, Frame::Header).In(Frame::Root),
    Item(WidgetType::Page, Frame::ClockPanel).In(Frame::Header),
    Item(WidgetType::Clock, Frame::Clock).In(Frame::ClockPanel).Calls(OpenDateTimePopup),
    Item(WidgetType::Image, Frame::HeaderDivider).In(Frame::Header),
    Item(WidgetType::Image, Frame::ToolbarBackground).In(Frame::Header),
    Item(WidgetType::HorizontalList, Frame::Toolbar).In(Frame::Header),
    TooltipButton(Frame::Language, Frame::Toolbar, StringId::LanguageButton, OnLanguageButton),
    TooltipButton(Frame::Favorites, Frame::Toolbar, StringId::FavoritesButton,
                  OnFavoriteToolbarHover),
    TooltipButton(Frame::Fans, Frame::Toolbar, StringId::FanControlButton, OnFanButton),
    TooltipButton(Frame::Search, Frame::Toolbar, StringId::SearchButton, OnSearchButton),
    TooltipButton(Frame::Lighting, Frame::Toolbar, StringId::LedButton, OnLedButton),

    Item(WidgetType::Tile, Frame::BottomBar).In(Frame::Root),
    Item(WidgetType::Button, Frame::LastModified)
        .In(Frame::BottomBar)
        .Text(StringId::LastModifiedButton)
        .Calls(OnLastModifiedButton),
    kBarDivider,
    Item(WidgetType::Button, Frame::IkoMode)
        .In(Frame::BottomBar)
        .Text(StringId::IkoModeButton)
        .Calls(OnIkoModeButton),
    kBarDivider,
    TooltipButton(Frame::HotKeys, Frame::BottomBar, StringId::HotKeysButton, OnHotKeysButton),
    kBarDivider,
    TooltipButton(Frame::Faq, Frame::BottomBar, StringId::FaqButton, OnFaqButton),

    Item(WidgetType::Page, Frame::Monitor)
        .In(Frame::Root)
        .As(ItemType::Ticker)
        .Calls(TickHardwareMonitor),
};

// Their links name the parents of other drivers' form sets, so their rows cannot wait for a visit.
constexpr uint16_t kFormsBuiltAtEntry[] = {FormId::Main,    FormId::Tuning, FormId::Advanced,
                                           FormId::Monitor, FormId::Boot,   FormId::Tool,
                                           FormId::Exit};

// On a board that hides the logo, the entry is taken out of the table before the build, so the
// tree has no MakerLogo item at all rather than a hidden one. Both cases use the same layout.
Ref<PageItem> BuildAdvancedFrame() {
  Ref<PageItem> root =
      BoardHidesLogo()
          ? BuildItemTree(RemoveTemplateEntries(kFrameItems, {Frame::MakerLogo}), ModeFrameLayout())
          : BuildItemTree(kFrameItems, ModeFrameLayout());
  // It reports which control has the focus, for popups to return to.
  FindItemByCode(*root, Frame::FormArea)->focusable = true;
  return root;
}

}  // namespace

// The order matters: each step after the frame is built works on the tree that has just been
// stored in the page state.
void BuildAdvancedModePage() {
  PageState& pages = Pages();
  // Form pages and tree both go before anything new is made, so a repeated call replaces the page
  // instead of adding to it.
  DestroyFormPages();
  DestroyItemTree(pages.advanced);
  pages.advanced = BuildAdvancedFrame();
  // FindFramePart searches the stored tree, so this has to follow the assignment. The result is
  // used unchecked, which relies on the table keeping TabBar directly under FormArea.
  BuildFormTabs(*FindFramePart(FramePart::TabBar));
  BuildFaqPanel();
  // The same item carries TickHardwareMonitor as its handler, so the panel is filled here and
  // refreshed through that item later.
  BuildHardwareMonitorPanel(*FindItemByCode(*pages.advanced, Frame::Monitor));

  for (const uint16_t form_id : kFormsBuiltAtEntry) {
    // A form without a setup page is skipped, and the others are still built.
    if (const PageRecord* page = FindSetupPage(form_id)) {
      // The end of the range is exclusive, so page 7 is asked for as 7 to 8 and gets its rows
      // alone.
      BuildFormRows(page->page_number, page->page_number + 1);
    }
  }
  // A rebuilt page starts without the history of earlier visits.
  pages.history_depth = 0;
  pages.history_direction = HistoryDirection::Forward;
}

// Gives null until the page has been built. The pointer is borrowed from the tree, so don't keep
// it across a rebuild.
PageItem* FindFramePart(FramePart part) {
  PageItem* area = Pages().advanced ? FindItemByCode(*Pages().advanced, Frame::FormArea) : nullptr;
  if (!area) return nullptr;
  // Whatever is neither the tab bar nor the form holder is taken as the help line, so a new
  // FramePart needs its own case here.
  const Frame code = part == FramePart::TabBar       ? Frame::TabBar
                     : part == FramePart::FormHolder ? Frame::FormHolder
                                                     : Frame::HelpLine;
  // Looks at direct children only; a part moved deeper in the table would no longer be found.
  for (const Ref<PageItem>& child : area->children) {
    if (child->code == code) return child.Get();
  }
  return nullptr;
}

void OnF7Key() {
  if (IsPageShown(Pages().advanced)) {
    // Shares the button's handler, so that the way in by key saves the current record too.
    OnIkoModeButton();
  } else if (IsPageShown(Pages().iko)) {
    LeaveIkoModePage();
  }
}
