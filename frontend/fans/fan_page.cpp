/*
 * Builds the fan page and keeps its controls in step with the fan model, one chart per fan and
 * FanPageState. A handler changes the chart or the state and ends in UpdateFanControls, which
 * derives the look of the page from them. Curves travel from the model through ChartCurves and
 * ShowCurves to a chart, and back through ScaleChartToCurve in ApplyFanCurve. Choosing a profile
 * or a drive applies at once, while dragged points and the fan-off box wait for Apply. The page
 * must be built before Part and the functions that rely on it can be used.
 */
#include "frontend/fans/fan_page.h"

#include <algorithm>

#include "frontend/board/curve_units.h"
#include "frontend/board/fan_model.h"
#include "frontend/fans/fan_page_layout.h"
#include "frontend/forms/mode_pages.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/page_template.h"
#include "frontend/items/pages.h"
#include "frontend/items/palette.h"
#include "frontend/items/row_layout.h"
#include "frontend/session/setup_run.h"
#include "widgets/controls/fan_curve_chart.h"
#include "widgets/controls/fan_curve_layout.h"
#include "widgets/controls/image_button.h"

namespace {

constexpr PlotSize kPlot{kFanPlotWidth, kFanPlotHeight};
constexpr StringId kFanNames[kFanCount] = {StringId::CpuFan, StringId::ChassisFan1,
                                           StringId::ChassisFan2};
// By mode.
constexpr FanPage kModeButtons[] = {FanPage::Standard, FanPage::Silent, FanPage::Turbo,
                                    FanPage::Manual, FanPage::FullSpeed};
constexpr uint64_t kSwitchAtDc = 1;

// Where the focus is decides whether the controls of the chosen fan are in use.
enum class FanFocus : uint8_t {
  Controls,  // They are.
  FanList,   // The focus is in the list of fans: every control looks disabled and takes no pointer.
};

// What Apply is offered for.
enum class ApplyOffer : uint8_t {
  EditedCurve,  // An edited manual curve only.
  ChosenFan,    // Also a fan just chosen or calibrated, which can be programmed as it stands.
};

// The charts hold each fan's mode, drive and points; this is the rest.
struct FanPageState {
  size_t fan = kCpuFan;
  FanFocus focus = FanFocus::Controls;
  // Goes back to EditedCurve once something is applied, undone or changed on the chart.
  ApplyOffer apply = ApplyOffer::EditedCurve;
};

FanPageState& State() {
  return RunState<FanPageState>();
}

bool IsChoosingFan() {
  return State().focus == FanFocus::FanList;
}

PageItem& Part(FanPage code) {
  return *FindItemByCode(*Pages().fans, code);
}

// Relies on AppendFan adding the charts in the order of the fans.
PageItem& ChartItem(size_t fan) {
  return *Part(FanPage::Charts).children[fan];
}

// The default argument is evaluated at each call, so Chart() follows State().fan; a reference
// taken before the fan changes still means the earlier chart.
CFanCurveChart& Chart(size_t fan = State().fan) {
  return *ChartItem(fan).WidgetAs<CFanCurveChart>();
}

PageItem& ModeButton(FanMode mode) {
  return Part(kModeButtons[static_cast<size_t>(mode)]);
}

bool IsManual() {
  return Chart().GetMode() == FanMode::Manual;
}

bool IsChartCurveEdited() {
  const CFanCurveChart& chart = Chart();
  if (!IsManual()) return false;
  // Compared in the units that ApplyFanCurve hands on, so a shift that makes no difference there
  // is no edit.
  return ScaleChartToCurve(chart.GetPoints()) != ScaleChartToCurve(chart.Curves().manual) ||
         chart.fan_off != (chart.Curves().fan_off != 0);
}

bool CanApply() {
  return IsChartCurveEdited() || State().apply == ApplyOffer::ChosenFan;
}

// A control that is shown is usable when it is enabled and no fan is being chosen.
void SetItemState(PageItem& item, bool shown, bool enabled = true) {
  CControl& widget = *item.Widget();
  widget.greyed = IsChoosingFan();
  // While a fan is being chosen, even an enabled control refuses input, though its state below
  // stays Normal.
  item.View()->SetAcceptsInput(enabled && !widget.greyed);
  const ControlState usable = enabled ? ControlState::Normal : ControlState::Disabled;
  // Asked before SetState below, while the view still has its earlier visibility.
  if (shown != item.View()->GetVisible()) item.View()->Invalidate();
  widget.SetState(shown ? usable : ControlState::Hidden);
  widget.RegisterFocus();
}

// Goes through all fans, since the one chosen before has to be hidden again: with fan 1 chosen,
// charts 0 and 2 are hidden and button 1 alone has the accent fill.
void ShowChosenFan() {
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    const bool chosen = fan == State().fan;
    CControl& button = *Part(FanPage::FanList).children[fan]->Widget();
    button.style.background.normal = chosen ? kAccentFillColor : kTransparent;
    button.UpdateVisualState();

    SetItemState(ChartItem(fan), chosen);
    // This shows the points without regard to the mode, so it has to come before SetMode.
    for (const Ref<PageItem>& point : ChartItem(fan).children) SetItemState(*point, true);
    // It knows which of the points are shown.
    Chart(fan).SetMode(Chart(fan).GetMode());
  }
  // The two grids take turns: the dimmed one and its hint replace the plain one while the focus is
  // in the list of fans.
  SetItemState(Part(FanPage::Grid), !IsChoosingFan());
  SetItemState(Part(FanPage::DimmedGrid), IsChoosingFan());
  SetItemState(Part(FanPage::DimmedHint), IsChoosingFan());
}

void ShowChosenMode() {
  const auto picture = [](FanArt art) {
    return ImageReference{kSetupImageSet, static_cast<uint16_t>(art)};
  };
  for (const FanPage code : kModeButtons) {
    PageItem& button = Part(code);
    const bool chosen = &button == &ModeButton(Chart().GetMode());
    PerVisualState<ImageReference>& icon = button.Widget()->style.icon;
    icon.normal = icon.disabled = picture(chosen ? FanArt::ChosenProfile : FanArt::Profile);
    icon.focused = icon.hovered = icon.hovered_focused =
        picture(chosen ? FanArt::ChosenProfileActive : FanArt::ProfileActive);
    SetItemState(button, true);
  }
}

void ShowControlTypeToggle() {
  PageItem& toggle = Part(FanPage::DriveSwitch);
  // The record and the widget both get the value, because OnFanControlModeChanged reads it from
  // the record.
  toggle.record->value = Chart().drive_type == FanDriveType::Dc ? kSwitchAtDc : 0;
  toggle.Widget()->SetValue(NumberValue(toggle.record->value));
  // A fan whose drive type is CpuFan offers no choice between DC and PWM, so its switch is hidden.
  SetItemState(toggle, Chart().drive_type != FanDriveType::CpuFan);
}

void UpdateFanOffControls() {
  const bool supported = Chart().Curves().fan_off_supported != 0;
  Part(FanPage::FanOffCheck).WidgetAs<CImageButton>()->toggled = Chart().fan_off;
  SetItemState(Part(FanPage::FanOffCheck), supported, IsManual());
  SetItemState(Part(FanPage::FanOffLabel), supported, IsManual() && !IsChoosingFan());
}

// Has every control follow the chosen fan's chart.
void UpdateFanControls() {
  ShowChosenFan();
  ShowChosenMode();
  ShowControlTypeToggle();
  UpdateFanOffControls();
  SetItemState(Part(FanPage::Undo), true, IsChartCurveEdited());
  SetItemState(Part(FanPage::Apply), true, CanApply());
}

void FocusModeButton() {
  FocusItem(ModeButton(Chart().GetMode()));
}

// Ends an action on the chosen fan.
void Settle() {
  // The focus moves first: a fan button that loses it sets the offer to ChosenFan, which the next
  // line takes back.
  FocusModeButton();
  State().apply = ApplyOffer::EditedCurve;
  UpdateFanControls();
}

// Puts the points on the manual curve too. `curves` is in chart form.
void ShowCurves(CFanCurveChart& chart, const FanCurveSet& curves, FanMode mode) {
  // The detour through manual mode lets RestorePoints work on the manual curve even when `mode` is
  // another one; the last call sets what is shown.
  chart.SetCurves(curves);
  chart.SetMode(FanMode::Manual);
  chart.RestorePoints();
  chart.SetMode(mode);
}

// After a change of drive or a calibration. The model keeps every curve at or above what the fan
// can do.
FanCurveSet ChartCurves(size_t fan) {
  return ScaleFanCurveSetToChart(ActiveFanCurves(fan), kPlot);
}

// Passes on whatever the chosen fan's chart holds, so a caller must bring the chart up to date
// first.
void ApplyFanCurve() {
  CFanCurveChart& chart = Chart();
  // Saved before Settle, whose update compares the points with the chart's manual curve; otherwise
  // Undo and Apply would still be offered.
  if (IsManual()) chart.SavePoints();
  ApplyDuvoSettings(State().fan, chart.GetMode(), ScaleChartToCurve(chart.GetPoints()),
                    chart.drive_type, chart.fan_off);
  RefreshIkoFanChart();
  Settle();
}

void OnFanSelectButton(ItemRecord& button, const ItemEvent& event) {
  FanPageState& state = State();
  if (event.Is(ItemEvent::Kind::Activate)) {
    // Set before the focus moves, because FocusModeButton goes to the button for the mode of the
    // fan in the state.
    state.fan = button.value;
    FocusModeButton();
  } else {
    // Entering or leaving the list of fans offers Apply for the chosen fan as it stands.
    state.focus = event.Is(ItemEvent::Kind::FocusGained) ? FanFocus::FanList : FanFocus::Controls;
    state.apply = ApplyOffer::ChosenFan;
  }
  UpdateFanControls();
}

// The button's value is its FanMode. Going from manual to another profile drops points that were
// dragged but not applied, as ShowCurves restores them from the chart's set.
void OnFanModeButton(ItemRecord& button) {
  const FanMode mode{static_cast<uint32_t>(button.value)};
  CFanCurveChart& chart = Chart();
  FanCurveSet curves = chart.Curves();
  if (mode == FanMode::Manual) {
    // The drive goes to the model first, so that the manual curve read next is the one for that
    // drive.
    SetFanControlMode(State().fan, chart.drive_type);
    curves.manual = ScaleCurveToChart(ActiveFanCurves(State().fan).manual, kPlot);
    // Keeps a fan-off choice that is not applied yet, which the chart's set would otherwise
    // overwrite.
    curves.fan_off = chart.fan_off;
  }
  ShowCurves(chart, curves, mode);
  ApplyFanCurve();
}

void OnFanUndoButton() {
  // A copy, because ShowCurves replaces the chart's own set while reading from its argument.
  ShowCurves(Chart(), FanCurveSet(Chart().Curves()), Chart().GetMode());
  Settle();
}

// After a chart event the offer for a fan as it stands lapses, and Apply depends on whether the
// curve differs.
void OnFanChartEvent() {
  State().apply = ApplyOffer::EditedCurve;
  UpdateFanControls();
}

// Value 1 selects DC, 0 PWM. The model switches first, then its curves go to the chart, and
// ApplyFanCurve reads them from there.
void OnFanControlModeChanged(ItemRecord& toggle) {
  const size_t fan = State().fan;
  SetFanControlMode(fan, toggle.value == kSwitchAtDc ? FanDriveType::Dc : FanDriveType::Pwm);
  ShowCurves(Chart(), ChartCurves(fan), Chart().GetMode());
  ApplyFanCurve();
}

// Changes just the chart. In manual mode a first click makes the curve count as edited and opens
// Apply; with no other edit, a second click closes it again.
void OnFanOffToggled() {
  Chart().fan_off = !Chart().fan_off;
  UpdateFanControls();
}

// Reloads the charts from the model after the calibration, which drops points not yet applied.
// ChosenFan then lets the user apply the chosen fan's curve without editing it.
void OnOptimizeAllButton() {
  CalibrateFans();
  RefreshIkoFanChart();
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    ShowCurves(Chart(fan), ChartCurves(fan), ActiveFanCurves(fan).mode);
  }
  FocusModeButton();
  State().apply = ApplyOffer::ChosenFan;
  UpdateFanControls();
}

constexpr PageItemTemplate Button(FanPage id, FanPage bar, StringId text, ItemHandler handler) {
  return Item(WidgetType::Button, id).In(bar).Text(text).Calls(handler);
}

constexpr PageItemTemplate ProfileButton(FanPage id, StringId text, FanMode mode) {
  return Button(id, FanPage::ProfileBar, text, OnFanModeButton).Value(mode);
}

constexpr PageItemTemplate kItems[] = {
    Item(WidgetType::Page, FanPage::Root).As(ItemType::QuietRoot),
    Item(WidgetType::Image, FanPage::Veil).In(FanPage::Root),
    Item(WidgetType::Image, FanPage::Panel).In(FanPage::Root),
    Item(WidgetType::Image, FanPage::Grid).In(FanPage::Root),
    Item(WidgetType::Image, FanPage::DimmedGrid).In(FanPage::Root),
    Item(WidgetType::Image, FanPage::Divider).In(FanPage::Root),
    Item(WidgetType::Label, FanPage::Title).In(FanPage::Root).Text(StringId::FanControl),
    Item(WidgetType::Label, FanPage::Description)
        .In(FanPage::Root)
        .Text(StringId::FanControlDescription),
    Item(WidgetType::Label, FanPage::DimmedHint).In(FanPage::Root).Text(StringId::FanChartHint),

    Item(WidgetType::Page, FanPage::LeftColumn).In(FanPage::Root),
    Button(FanPage::OptimizeAll, FanPage::LeftColumn, StringId::FanOptimizeAll,
           OnOptimizeAllButton),
    Item(WidgetType::Image, FanPage::Rule).In(FanPage::LeftColumn),
    Item(WidgetType::VerticalList, FanPage::FanList).In(FanPage::LeftColumn),

    Item(WidgetType::Page, FanPage::SwitchPanel).In(FanPage::Root),
    Item(WidgetType::ToggleSwitch, FanPage::DriveSwitch)
        .In(FanPage::SwitchPanel)
        .Layout(RowLayout::Switch)
        .As(ItemType::Switch)
        .Calls(OnFanControlModeChanged),
    Item(WidgetType::Page, FanPage::Charts).In(FanPage::Root),

    Item(WidgetType::Page, FanPage::BottomPanel).In(FanPage::Root),
    Item(WidgetType::Page, FanPage::ProfileBar).In(FanPage::BottomPanel),
    Item(WidgetType::Image, FanPage::ProfileRail).In(FanPage::ProfileBar),
    ProfileButton(FanPage::Standard, StringId::FanStandard, FanMode::Standard),
    ProfileButton(FanPage::Silent, StringId::FanSilent, FanMode::Silent),
    ProfileButton(FanPage::Turbo, StringId::FanTurbo, FanMode::Turbo),
    ProfileButton(FanPage::FullSpeed, StringId::FanFullSpeed, FanMode::FullSpeed),
    ProfileButton(FanPage::Manual, StringId::FanManual, FanMode::Manual),
    Item(WidgetType::ImageButton, FanPage::FanOffCheck)
        .In(FanPage::ProfileBar)
        .Calls(OnFanOffToggled),
    Item(WidgetType::Label, FanPage::FanOffLabel).In(FanPage::ProfileBar).Text(StringId::FanOff),
    Item(WidgetType::Page, FanPage::ButtonBar).In(FanPage::BottomPanel),
    Button(FanPage::Undo, FanPage::ButtonBar, StringId::FanUndo, OnFanUndoButton),
    Button(FanPage::Apply, FanPage::ButtonBar, StringId::FanApply, ApplyFanCurve),
    Button(FanPage::Exit, FanPage::ButtonBar, StringId::ExitEscButton, ReturnToCurrentPage),
};

// Must be called for the fans in ascending order, since the position among the children serves as
// the fan's index.
void AppendFan(size_t fan) {
  AppendItem(Part(FanPage::FanList), Item(WidgetType::Button, FanPage::FanButton)
                                         .As(ItemType::FocusButton)
                                         .Text(kFanNames[fan])
                                         .Value(fan)
                                         .Calls(OnFanSelectButton));
  PageItem& chart =
      AppendItem(Part(FanPage::Charts),
                 Item(WidgetType::FanCurveChart, FanPage::Chart).Calls(OnFanChartEvent));
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    AppendItem(chart, Item(WidgetType::Button, FanPage::Point).As(ItemType::PointerOnly));
  }
}

void BuildFanPage() {
  Ref<PageItem>& page = Pages().fans;
  DestroyItemTree(page);
  // Back to the defaults, so the page opens with the CPU fan whichever fan was chosen last.
  State() = {};
  page = BuildItemTree(kItems, QuestionRowLayouts());
  for (size_t fan = 0; fan < kFanCount; ++fan) AppendFan(fan);
  // Follows AppendFan, because the fan buttons, charts and points are not in kItems.
  ApplyLayoutProperties(*page, FanPageLayout());
  SetItemProperty(Part(FanPage::DriveSwitch), DriveSwitchStyle());
}

void ShowFanPage() {
  LoadFanCurveModel();
  BuildFanPage();
  ShowPage(Pages().fans);
  // The charts are filled after ShowPage, because Chart() works on an item's widget.
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    ShowCurves(Chart(fan), ChartCurves(fan), ActiveFanCurves(fan).mode);
  }
  // The arrow keys enter the list where the focus has last been.
  FocusItem(*Part(FanPage::FanList).children.front());
  FocusModeButton();
}

}  // namespace

void FollowStoredFanSettings() {
  // FollowFanSettings is called even when setup is not running; the chart is refreshed just within
  // a run, and if that call reports true.
  if (FollowFanSettings() && SetupRun::Current()) RefreshIkoFanChart();
}

void OnF6Key() {
  if (IsPageShown(Pages().advanced) || IsPageShown(Pages().iko)) ShowFanPage();
}
