/*
 * Builds the Iko Mode page from one flat template, shows it with fresh values and hands the screen
 * back to Advanced Mode on leaving. The tree is made on the first show and kept in Pages().iko,
 * where later shows find it again; they only read the boot list, performance mode, memory profile,
 * fan curve and sensors anew. What the user picks in the boot list and the performance selector
 * stays with the page until the two Apply calls put it into the value cache. Leaving makes both
 * calls before the rows of the waiting form are updated, so that those rows can follow the new
 * values.
 */
#include "frontend/iko/iko_page.h"

#include "frontend/board/fan_model.h"
#include "frontend/board/performance_mode.h"
#include "frontend/dialogs/date_time_popup.h"
#include "frontend/forms/faq_panel.h"
#include "frontend/forms/form_pages.h"
#include "frontend/forms/form_tabs.h"
#include "frontend/forms/mode_frame.h"
#include "frontend/forms/toolbar_buttons.h"
#include "frontend/iko/boot_priority.h"
#include "frontend/iko/iko_layout.h"
#include "frontend/iko/iko_readings.h"
#include "frontend/iko/memory_profile.h"
#include "frontend/iko/performance_selector.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/pages.h"
#include "frontend/items/question_rows.h"
#include "frontend/launcher/boot_menu.h"
#include "frontend/session/confirmed_actions.h"
#include "frontend/session/enter_setup.h"
#include "frontend/session/hot_keys.h"

namespace {

using Frame = ModeFrame;

// The focus comes back to a button when the popup that it has opened is closed.
template <auto kHandler>
void ReturningHere(ItemRecord& button, const ItemEvent& event) {
  // The record is set before the handler runs, because a popup opened by the handler must already
  // find this button as the current one. Other events leave the focus alone: a combo box that is
  // only asked to fill its list does not become current.
  if (event.Is(ItemEvent::Kind::Activate)) Pages().current_record = &button;
  // Handlers come with different parameters, as OnMemoryProfileEvent takes the record and the
  // event while SelectNextPerformanceMode takes nothing. ItemHandler gives them one form of call.
  const ItemHandler handler = kHandler;
  handler(button, event);
}

// A label without a string gets its text at run time, as the board, processor and voltage lines do
// from the readings.
constexpr PageItemTemplate Label(Iko id, Iko parent, StringId text = {}) {
  return Item(WidgetType::Label, id).In(parent).Text(text);
}

// The parent is an ItemCode rather than an Iko, since buttons also go into the frame's own
// BottomBar.
constexpr PageItemTemplate Button(Iko id, ItemCode parent, StringId text, ItemHandler handler) {
  return Item(WidgetType::Button, id).In(parent).Text(text).Calls(handler);
}

// Tab moves the focus through the root's children in this order.
constexpr PageItemTemplate kItems[] = {
    Item(WidgetType::Page, Frame::Root).As(ItemType::PageRoot),
    Item(WidgetType::Image, Iko::Artwork).In(Frame::Root),
    Item(WidgetType::Image, Frame::MakerLogo).In(Frame::Root),
    Item(WidgetType::Image, Iko::Title).In(Frame::Root),
    Item(WidgetType::Label, Frame::Version).In(Frame::Root).Text(StringId::VersionLine),

    Item(WidgetType::Page, Frame::Header).In(Frame::Root),
    Item(WidgetType::Page, Frame::ClockPanel).In(Frame::Header),
    Item(WidgetType::Clock, Frame::Clock)
        .In(Frame::ClockPanel)
        .Calls(ReturningHere<OpenDateTimePopup>),
    Item(WidgetType::Image, Frame::HeaderDivider).In(Frame::Header),
    Item(WidgetType::Image, Frame::ToolbarBackground).In(Frame::Header),
    Item(WidgetType::HorizontalList, Frame::Toolbar).In(Frame::Header),
    TooltipButton(Frame::Language, Frame::Toolbar, StringId::LanguageButton, OnLanguageButton),
    TooltipButton(Frame::Search, Frame::Toolbar, StringId::SearchButton, OnSearchButton),
    TooltipButton(Frame::Lighting, Frame::Toolbar, StringId::LedButton, OnLedButton),

    Item(WidgetType::Page, Iko::Body).In(Frame::Root),
    Label(Iko::InformationHeading, Iko::Body, StringId::IkoInformation),
    Label(Iko::BoardLine, Iko::Body),
    Label(Iko::ProcessorLine, Iko::Body),
    Label(Iko::SpeedLine, Iko::Body),
    Label(Iko::MemoryLine, Iko::Body),
    Label(Iko::TemperatureHeading, Iko::Body, StringId::IkoCpuTemperature),
    Item(WidgetType::CurveGraph, Iko::History)
        .In(Iko::Body)
        .As(ItemType::Ticker)
        .Calls(UpdateIkoReadings),
    Label(Iko::CpuTemperature, Iko::History),
    Label(Iko::CoreVoltageHeading, Iko::Body, StringId::IkoCpuVoltage),
    Label(Iko::CoreVoltage, Iko::Body),
    Label(Iko::BoardTemperatureHeading, Iko::Body, StringId::IkoBoardTemperature),
    Label(Iko::BoardTemperature, Iko::Body),
    Label(Iko::DimmHeading, Iko::Body, StringId::IkoDramStatus),
    Item(WidgetType::VerticalList, Iko::DimmList).In(Iko::Body),
    Label(Iko::StorageHeading, Iko::Body, StringId::IkoSataInformation),
    Item(WidgetType::VerticalList, Iko::StorageList).In(Iko::Body),
    Label(Iko::FanHeading, Iko::Body, StringId::IkoFanProfile),
    Item(WidgetType::VerticalList, Iko::FanList).In(Iko::Body),
    Label(Iko::FanChartHeading, Iko::Body, StringId::CpuFan),
    Item(WidgetType::Image, Iko::FanChartGrid).In(Iko::Body),
    Item(WidgetType::CurveGraph, Iko::FanChart).In(Iko::Body),
    Label(Iko::ProfileHeading, Iko::Body, StringId::MemoryProfile),
    Label(Iko::ProfileName, Iko::Body),
    Item(WidgetType::ComboBox, Iko::ProfileChoice)
        .In(Iko::Body)
        .As(ItemType::Choice)
        .Calls(ReturningHere<OnMemoryProfileEvent>),
    Button(Iko::FanButton, Iko::Body, StringId::FanControl, ReturningHere<OnFanButton>)
        .As(ItemType::TooltipButton),

    Item(WidgetType::Page, Iko::RightColumn).In(Frame::Root),
    Item(WidgetType::Page, Iko::TuningPanel).In(Iko::RightColumn),
    Label(Iko::TuningHeading, Iko::TuningPanel, StringId::IkoTuning),
    Label(Iko::TuningDescription, Iko::TuningPanel, StringId::IkoTuningDescription),
    Label(Iko::QuietLabel, Iko::TuningPanel, StringId::IkoQuiet),
    Label(Iko::PerformanceLabel, Iko::TuningPanel, StringId::IkoPerformance),
    Label(Iko::EnergyLabel, Iko::TuningPanel, StringId::IkoEnergySaving),
    Item(WidgetType::AnimatedImage, Iko::ModeBars)
        .In(Iko::TuningPanel)
        .Calls(SelectNextPerformanceMode),
    Item(WidgetType::AnimatedImage, Iko::ModeDial)
        .In(Iko::TuningPanel)
        .Calls(SelectNextPerformanceMode),
    Button(Iko::ModeTitle, Iko::TuningPanel, StringId::NormalMode, SelectNextPerformanceMode),
    Button(Iko::PreviousMode, Iko::TuningPanel, {}, SelectPreviousPerformanceMode)
        .As(ItemType::PointerOnly),
    Button(Iko::NextMode, Iko::TuningPanel, {}, SelectNextPerformanceMode)
        .As(ItemType::PointerOnly),

    Item(WidgetType::Page, Iko::BootPanel).In(Iko::RightColumn),
    Item(WidgetType::Image, Iko::BootRule).In(Iko::BootPanel),
    Label(Iko::BootHeading, Iko::BootPanel, StringId::IkoBootPriority),
    Label(Iko::BootHint, Iko::BootPanel, StringId::IkoBootPriorityHint),
    Button(Iko::SwitchAll, Iko::BootPanel, StringId::IkoSwitchAll,
           ReturningHere<OnSwitchAllButton>),
    Item(WidgetType::OrderedList, Iko::BootList)
        .In(Iko::BootPanel)
        .As(ItemType::OrderList)
        .Calls(OnIkoBootListEvent),
    Item(WidgetType::Image, Iko::BootMenuRule).In(Iko::RightColumn),
    Button(Iko::BootMenuButton, Iko::RightColumn, StringId::IkoBootMenuButton,
           ReturningHere<OnBootMenuButton>),

    Item(WidgetType::Tile, Frame::BottomBar).In(Frame::Root),
    Button(Iko::DefaultsButton, Frame::BottomBar, StringId::IkoDefaultButton,
           ReturningHere<ConfirmLoadOptimizedDefaults>),
    kBarDivider,
    Button(Iko::SaveButton, Frame::BottomBar, StringId::IkoSaveExitButton, ReturningHere<OnF10Key>),
    kBarDivider,
    Button(Iko::AdvancedModeButton, Frame::BottomBar, StringId::AdvancedModeButton,
           LeaveIkoModePage),
    kBarDivider,
    TooltipButton(Frame::Faq, Frame::BottomBar, StringId::FaqButton, OnFaqButton),
};

// The order of the steps matters: the tree comes first, then the rows that depend on this machine,
// then the widgets for the finished tree, and last the timer, which needs the widget of the
// History graph.
void BuildIkoModePage() {
  // A reference, so the assignment below publishes the page at once. The steps after it look items
  // up with IkoItem, which needs Pages().iko to be set.
  Ref<PageItem>& page = Pages().iko;
  page = BoardHidesLogo()
             ? BuildItemTree(RemoveTemplateEntries(kItems, {Frame::MakerLogo}), ModeFrameLayout())
             : BuildItemTree(kItems, ModeFrameLayout());
  // The frame's layout went in with the tree. The page's own properties are applied after it, to
  // the items of the template; rows added later need a pass of their own, which BuildIkoInfoRows
  // makes.
  ApplyLayoutProperties(*page, IkoLayout());
  BuildIkoInfoRows();
  LayOutMemoryProfile();
  CreateItemWidgets(*page);
  StartIkoReadings();
}

// Shared by showing the page and by loading defaults. Detection goes before the read, so that a
// mode which it changes is the one that the selector shows.
void ReadSelectors() {
  BuildIkoBootList();
  DetectCustomizedPerformance();
  ReadPerformanceMode();
}

}  // namespace

// The snapshot is taken here and not in ShowIkoModePage, so showing the page again does not renew
// it.
void InitIkoModePage() {
  SnapshotOcSettings();
}

// Everything is brought up to date while the page is still off screen, and the switch comes last,
// so the user does not see old values change.
void ShowIkoModePage() {
  if (!Pages().iko) BuildIkoModePage();
  ReadSelectors();
  UpdateFeatureState();
  // The model is loaded before the chart is refreshed, because the chart draws the active curves
  // of the fan model.
  LoadFanCurveModel();
  RefreshIkoFanChart();
  // Takes a full round at once. The timer alone would need one tick for each reading before the
  // page was current.
  ResumeIkoReadings();
  InvalidateItemTree(*Pages().iko);
  SwitchToPage(Pages().iko);
}

// Also the handler of the Advanced Mode button. Both Apply calls must stay ahead of
// UpdateFormRows, or the form would be updated from the values that were there before the visit.
void LeaveIkoModePage() {
  StopIkoFanIcons();
  ApplyIkoBootOrder();
  ApplyIkoPerformanceMode();

  const PageState& pages = Pages();
  // The advanced page was off screen for the whole visit, so its whole tree is marked for drawing,
  // not just the rows that changed.
  InvalidateItemTree(*pages.advanced);
  // Its rows follow what was done meanwhile: a language, defaults, a boot order.
  const Ref<PageItem> form = pages.current_form_page.Lock();
  // The form is held weakly and may be gone, in which case there are no rows to update.
  if (form) UpdateFormRows(*form);
  // The row that had the focus may have been made anew; the form knows its question.
  const bool focus_kept = pages.focus_before_iko || !form;
  // Without a form, focus_kept is true even if the old focus is gone, so form->record is read only
  // when there is a form. With a form whose focused row was replaced, the form itself becomes the
  // current record for the moment.
  PagePlace{pages.advanced, focus_kept ? pages.focus_before_iko : form->record}.MakeCurrent();
  ReturnToCurrentPage();
  // The second step for a replaced row: once the page is back, the tab of the current form takes
  // the focus, and then the new row of the remembered question does.
  if (!focus_kept) {
    FocusFormTab(pages.current_page_number);
    FocusRememberedQuestion();
  }
}

// Needs the page to be built, since its items are looked up at once. The profile is only shown as
// disabled here; the board is not told. Reading the selectors again drops a performance mode that
// was picked but not yet applied.
void ShowIkoDefaults() {
  ShowMemoryProfileDisabled();
  ReadSelectors();
}
