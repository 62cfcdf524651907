/*
 * Fills the dashboard's information rows and keeps its sensor texts, fan icons and temperature
 * history current. BuildIkoInfoRows adds the rows and registers a list of readings, which the
 * History graph's timer then walks one per tick through UpdateIkoReadings. When the cursor comes
 * back to the start, FinishRound updates what changes once per round: icons, history and the
 * captioned lines. The list and the cursor live in the run state, so the list must be filled
 * before the first tick.
 */
#include "frontend/iko/iko_readings.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "forms/setup_forms_bytes.h"
#include "frontend/board/curve_units.h"
#include "frontend/board/fan_model.h"
#include "frontend/board/storage_list.h"
#include "frontend/board/system_info.h"
#include "frontend/iko/iko_layout.h"
#include "frontend/iko/iko_page.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/page_template.h"
#include "frontend/items/pages.h"
#include "frontend/session/setup_run.h"
#include "frontend/session/setup_services.h"
#include "widgets/controls/busy_spinner.h"
#include "widgets/controls/curve_graph.h"

namespace {

using setup_forms::SetupBytes;
// A round of five readings takes a second.
constexpr uint32_t kTicksPerReading = 2;
// The limit belongs to the fast side: 999 rpm turns the icon at TenFrames, 1000 rpm at SixFrames.
constexpr int64_t kFastFanRpm = 1000;
// Serves both as the scale of the history graph and as the cap of its samples, so no sample goes
// beyond the scale.
constexpr int64_t kHottestSample = 100;

constexpr CurveGraphSettings kHistorySettings{CurveGraphSettings::Kind::History, kHottestSample, 0};
constexpr CurveGraphSettings kFanChartSettings{CurveGraphSettings::Kind::FanCurve, 100, 100};

struct FanRow {
  StringId name;
  DashboardItem speed;
};

// Indexed by fan; the rows appear on the page in this order, and their readings are taken in it.
constexpr FanRow kFanRows[kFanCount] = {
    {StringId::CpuFan, DashboardItem::CpuFan},
    {StringId::ChassisFan1, DashboardItem::ChassisFan1},
    {StringId::ChassisFan2, DashboardItem::ChassisFan2},
};

// One stop of the round. The links are weak because the page's tree owns the items.
struct Reading {
  DashboardItem source;
  Weak<PageItem> label;
  // Empty for a reading that is no fan; UpdateIkoReadingIcons skips those.
  Weak<PageItem> fan_icon;
  // Filled in by GetDashboardText while it makes the text. At zero the icon stands still.
  int64_t fan_speed = 0;
};

struct ReadingState {
  std::vector<Reading> readings;
  size_t cursor = 0;
};

std::vector<Reading>& Readings() {
  return RunState<ReadingState>().readings;
}

// A reading that cannot be had keeps its last text.
void ShowReading(PageItem& label, const std::optional<std::u16string>& text) {
  // An unchanged text is not set again, which spares the label an update on each round.
  if (text && text != label.record->text) SetItemText(label, *text);
}

void TakeReading(Reading& reading) {
  ShowReading(*reading.label, GetDashboardText(reading.source, &reading.fan_speed));
}

// Without a reading the whole line stays as it is, so a caption never stands there without its
// value.
void ShowCaptionedReading(Iko label, StringId caption, DashboardItem source) {
  if (const auto text = GetDashboardText(source)) {
    ShowReading(IkoItem(label), EngineString(caption) + *text);
  }
}

// Picks picture, speed and motion from the last speed taken. At 0 rpm the icon shows StoppedFan
// and rests; at 800 rpm it turns at TenFrames. Passing false rests the icons without forgetting
// the speeds, so the next round can start them again.
void UpdateIkoReadingIcons(bool running) {
  for (const Reading& reading : Readings()) {
    if (!reading.fan_icon) continue;
    CBusySpinner& icon = *reading.fan_icon->WidgetAs<CBusySpinner>();
    const bool stopped = reading.fan_speed == 0;
    icon.SetFixedImage(stopped ? static_cast<uint16_t>(IkoArt::StoppedFan) : 0);
    icon.SetSpeed(reading.fan_speed < kFastFanRpm ? CBusySpinner::Speed::TenFrames
                                                  : CBusySpinner::Speed::SixFrames);
    const bool turns = running && !stopped;
    // Called only on a change, so that a fan which keeps turning is not started anew every round.
    if (turns != icon.IsRunning()) icon.SetRunning(turns);
  }
}

// The oldest sample falls out at the front and the newest goes in at the back. A temperature of
// 120 is stored as 100 and a negative one as 0, which also keeps the narrowing to 16 bits exact.
void AdvanceHistory() {
  CCurveGraph& graph = *IkoItem(Iko::History).WidgetAs<CCurveGraph>();
  const std::span<uint16_t> samples = graph.Samples();
  std::shift_left(samples.begin(), samples.end(), 1);
  samples.back() = static_cast<uint16_t>(
      std::clamp<int64_t>(GetSystemInfoItem(SystemInfoItem::CpuTemperature), 0, kHottestSample));
  graph.GetView()->RequestUpdate();
}

void FinishRound() {
  UpdateIkoReadingIcons(true);
  AdvanceHistory();
  ShowReading(IkoItem(Iko::CpuTemperature), GetDashboardText(DashboardItem::CpuTemperature));
  // Their captions follow the language.
  ShowCaptionedReading(Iko::SpeedLine, StringId::IkoSpeed, DashboardItem::CpuFrequency);
  ShowCaptionedReading(Iko::MemoryLine, StringId::IkoMemory, DashboardItem::MemorySummary);
}

void AppendLine(Iko list, Iko layout, std::u16string_view text) {
  SetItemText(AppendItem(IkoItem(list), Item(WidgetType::Label, layout)), text);
}

// The row is a small page with icon, name and speed. The speed label and the icon are registered
// together, so that one reading serves both.
void AppendFanRow(const FanRow& fan) {
  PageItem& row = AppendItem(IkoItem(Iko::FanList), Item(WidgetType::Page, Iko::FanRow));
  PageItem& icon = AppendItem(row, Item(WidgetType::BusySpinner, Iko::FanIcon));
  AppendItem(row, Item(WidgetType::Label, Iko::FanName).Text(fan.name));
  PageItem& speed = AppendItem(row, Item(WidgetType::Label, Iko::FanSpeed));
  Readings().push_back({fan.speed, &speed, &icon});
}

}  // namespace

// Runs once for each page built: a second call would add the rows and the readings twice.
void BuildIkoInfoRows() {
  SetItemProperty(IkoItem(Iko::History), {PropertyId::GraphSettings, &kHistorySettings});
  SetItemProperty(IkoItem(Iko::FanChart), {PropertyId::GraphSettings, &kFanChartSettings});
  ShowReading(IkoItem(Iko::BoardLine), GetDashboardText(DashboardItem::BoardAndVersion));
  ShowReading(IkoItem(Iko::ProcessorLine), GetDashboardText(DashboardItem::ProcessorName));
  for (size_t slot = 0; slot < kDimmSlotCount; ++slot) {
    AppendLine(Iko::DimmList, Iko::DimmLine, GetDimmText(slot));
  }
  // Only the value 1 leaves the drives out. The list item itself stays in the page, without rows.
  if (LoadAt<uint8_t>(FindVariableByName(kSetupName, kSetupGuid), SetupBytes::kHideStorage) != 1) {
    for (const std::u16string& line : BuildStorageList()) {
      AppendLine(Iko::StorageList, Iko::StorageLine, line);
    }
  }
  std::ranges::for_each(kFanRows, AppendFanRow);
  // These rows did not exist when the page's layout was applied, so each list gets it again.
  for (const Iko list : {Iko::DimmList, Iko::StorageList, Iko::FanList}) {
    ApplyLayoutProperties(IkoItem(list), IkoLayout());
  }
  Readings().push_back({.source = DashboardItem::CoreVoltage, .label = &IkoItem(Iko::CoreVoltage)});
  Readings().push_back(
      {.source = DashboardItem::BoardTemperature, .label = &IkoItem(Iko::BoardTemperature)});
}

void StartIkoReadings() {
  IkoItem(Iko::History).WidgetAs<CCurveGraph>()->StartTimer(kTicksPerReading);
}

// Leaves the cursor where it was, so the ticking round goes on from there. The history gains one
// sample with each call.
void ResumeIkoReadings() {
  std::ranges::for_each(Readings(), TakeReading);
  FinishRound();
}

// With five readings the cursor goes 0, 1, 2, 3, 4 and back to 0, and the fifth tick finishes the
// round. The updates are processed on every tick, so a new text need not wait for the end of the
// round.
void UpdateIkoReadings() {
  ReadingState& state = RunState<ReadingState>();
  TakeReading(state.readings[state.cursor]);
  state.cursor = (state.cursor + 1) % state.readings.size();
  if (state.cursor == 0) FinishRound();
  ProcessItemUpdates(IkoItem(Iko::Body));
}

void StopIkoFanIcons() {
  UpdateIkoReadingIcons(false);
}

// Does nothing until the page has been built; ShowIkoModePage draws the chart on the first show.
void RefreshIkoFanChart() {
  if (!Pages().iko) return;
  IkoItem(Iko::FanChart)
      .WidgetAs<CCurveGraph>()
      ->SetFanCurves(
          ScaleFanCurveSetToChart(ActiveFanCurves(kCpuFan), {kIkoFanPlotWidth, kIkoFanPlotHeight}));
}
