/*
 * Builds the monitor's captions and values from constant tables, then keeps the values fresh one
 * tick at a time. While building, each value label is listed with the source of its reading in a
 * MonitorState kept for the run. The ticks walk that list round and round, so its order is both
 * the order on the panel and the order of refreshing. A tick before the panel is built does
 * nothing.
 */
#include "frontend/advanced/hardware_monitor.h"

#include <algorithm>
#include <span>

#include "frontend/board/system_info.h"
#include "frontend/forms/artwork.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/page_template.h"
#include "frontend/items/palette.h"
#include "frontend/session/setup_run.h"

namespace {

struct HardwareMonitorItem {
  StringId label;
  DashboardItem reading;
};

// The number of entries shapes the panel: of these five, four fill two lines in pairs and the
// fifth gets a wide line.
constexpr HardwareMonitorItem kCpuItems[] = {
    {StringId::MonitorCpuFrequency, DashboardItem::CpuFrequency},
    {StringId::MonitorCpuTemperature, DashboardItem::CpuTemperature},
    {StringId::MonitorApuFrequency, DashboardItem::ReferenceClock},
    {StringId::MonitorRatio, DashboardItem::CpuRatio},
    {StringId::MonitorCoreVoltage, DashboardItem::CoreVoltage},
};

constexpr HardwareMonitorItem kMemoryItems[] = {
    {StringId::MonitorMemoryFrequency, DashboardItem::MemoryFrequency},
    {StringId::MonitorMemoryVoltage, DashboardItem::MemoryVoltage},
    {StringId::MonitorMemoryCapacity, DashboardItem::MemoryCapacity},
};

constexpr HardwareMonitorItem kVoltageItems[] = {
    {StringId::Monitor12V, DashboardItem::Rail12V},
    {StringId::Monitor5V, DashboardItem::Rail5V},
    {StringId::Monitor3V3, DashboardItem::Rail3V3},
};

struct MonitorGroup {
  StringId name;
  // Only a view, which is sound because the tables above have static storage.
  std::span<const HardwareMonitorItem> items;
};

constexpr MonitorGroup kGroups[] = {
    {StringId::MonitorCpu, kCpuItems},
    {StringId::MonitorMemory, kMemoryItems},
    {StringId::MonitorVoltage, kVoltageItems},
};

// These codes tie the items to their entries in kMonitorLayout; a new code needs an entry there
// too.
enum class Monitor {
  Body = 0x100,
  Heading,
  Icon,
  Title,
  GroupName,
  Rule,
  Pair,
  Label,
  Value,
  WidePair,
  WideLabel,
  WideValue,
};

// The widths depend on each other. The body's 178 less its left padding of 10 leaves 168. Two
// pairs with their gap take 78 + 6 + 78 = 162, the width of a group's name and of the rule, so a
// third pair does not fit beside them.
constexpr LayoutGroup kMonitorLayout[] = {
    {Monitor::Body,
     {Extent(178, 604),
      {PropertyId::PaddingLeft, 10},
      {PropertyId::PaddingTop, 5},
      {PropertyId::HorizontalGap, 6},
      {PropertyId::VerticalGap, 14}}},
    {Monitor::Heading, {Extent(168, 20), {PropertyId::HorizontalGap, 3}}},
    {Monitor::Icon, {Extent(18, 18), FacePicture(AdvancedArt::Monitor)}},
    {Monitor::Title, {Extent(147, 20), FontSize(16), TextColor(kWhite), Style(kCenteredLine)}},
    {Monitor::GroupName,
     {Extent(162, 20), FontSize(16), TextColor(kAccentColor), Style(kCenteredLine)}},
    {Monitor::Rule, {Extent(162, 1), FacePicture(AdvancedArt::MonitorRule)}},
    {Monitor::Pair, {Extent(78, 40), {PropertyId::VerticalGap, 3}}},
    {Monitor::Label,
     {Extent(78, 16), FontSize(12), TextColor(kCaptionColor), Style(kCenteredLine)}},
    {Monitor::Value, {Extent(78, 16), FontSize(12), TextColor(kWhite), Style(kCenteredLine)}},
    {Monitor::WidePair, {Extent(156, 40), {PropertyId::VerticalGap, 3}}},
    {Monitor::WideLabel,
     {Extent(156, 16), FontSize(12), TextColor(kCaptionColor), Style(kCenteredLine)}},
    {Monitor::WideValue, {Extent(156, 16), FontSize(12), TextColor(kWhite), Style(kCenteredLine)}},
};

struct Reading {
  DashboardItem source;
  // Weak, so the list does not keep a label alive once its page is destroyed; TakeReading checks
  // it before use.
  Weak<PageItem> value;
};

struct MonitorState {
  Weak<PageItem> panel;
  std::vector<Reading> readings;
  // The index of the next reading. It may equal the size of the list, which marks the end of a
  // round.
  size_t ticker_position = 0;
};

// A sensor that does not answer keeps its last text.
void TakeReading(const Reading& reading) {
  const std::optional<std::u16string> text = GetDashboardText(reading.source);
  if (text && reading.value) SetItemText(*reading.value, *text);
}

void AppendGroup(PageItem& body, const MonitorGroup& group) {
  PageItem& heading = AppendItem(body, Item(WidgetType::Tile, Monitor::Heading));
  AppendItem(heading, Item(WidgetType::Label, Monitor::GroupName).Text(group.name));

  // By reference, because the last item is recognised by its address; a copy would never match.
  for (const HardwareMonitorItem& item : group.items) {
    // A pair that is alone on its line takes all of it.
    const bool wide = group.items.size() % 2 == 1 && &item == &group.items.back();
    PageItem& pair =
        AppendItem(body, Item(WidgetType::Tile, wide ? Monitor::WidePair : Monitor::Pair));
    AppendItem(
        pair, Item(WidgetType::Label, wide ? Monitor::WideLabel : Monitor::Label).Text(item.label));
    // The placeholder stays until the sensor first answers.
    PageItem& value =
        AppendItem(pair, Item(WidgetType::Label, wide ? Monitor::WideValue : Monitor::Value)
                             .Text(StringId::MonitorNoReading));
    RunState<MonitorState>().readings.push_back({item.reading, &value});
  }
}

}  // namespace

void BuildHardwareMonitorPanel(PageItem& panel) {
  // Replaces the whole state first, which drops the readings of an earlier panel and restarts the
  // round. AppendGroup then adds to this same state.
  MonitorState& state = RunState<MonitorState>() = {.panel = &panel};

  PageItem& body = AppendItem(panel, Item(WidgetType::Tile, Monitor::Body));
  PageItem& heading = AppendItem(body, Item(WidgetType::Tile, Monitor::Heading));
  AppendItem(heading, Item(WidgetType::Image, Monitor::Icon));
  AppendItem(heading, Item(WidgetType::Label, Monitor::Title).Text(StringId::HardwareMonitor));
  for (const MonitorGroup& group : kGroups) {
    // Comparing with the first element leaves out the rule above the first group, so three groups
    // get two rules.
    if (&group != kGroups) AppendItem(body, Item(WidgetType::Image, Monitor::Rule));
    AppendGroup(body, group);
  }
  ApplyLayoutProperties(body, kMonitorLayout);
  // Reads every source at once, unlike a tick, so the panel does not open on placeholders where
  // sensors answer.
  std::ranges::for_each(state.readings, TakeReading);
}

void TickHardwareMonitor() {
  MonitorState& state = RunState<MonitorState>();
  // Returns before the position moves, so the round later resumes at the same reading.
  if (!state.panel || IsPointerDriverBusy()) return;
  // Tested before the read, which keeps the index in range. With eleven readings, ticks 1 to 11
  // take them in turn; tick 12 shows them and takes the first again.
  if (state.ticker_position == state.readings.size()) {
    ProcessItemUpdates(*state.panel);
    state.ticker_position = 0;
  }
  TakeReading(state.readings[state.ticker_position++]);
}
