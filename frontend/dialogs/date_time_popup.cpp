#include "frontend/dialogs/date_time_popup.h"

#include "frontend/dialogs/dialog_style.h"
#include "frontend/items/date_fields.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/page_template.h"
#include "frontend/items/pages.h"
#include "frontend/session/setup_run.h"
#include "platform/base/calendar.h"
#include "platform/base/firmware.h"
#include "widgets/containers/page_container.h"

namespace {

// The date row and the time row share the codes of their three columns.
enum class Clock {
  Root = 1,
  Veil,
  Band,
  Title,
  Hint,
  DateRow,
  TimeRow,
  LeftHeading,
  MiddleHeading,
  RightHeading,
  LeftField,
  MiddleField,
  RightField,
  LeftSeparator,
  RightSeparator,
  Buttons,
  Save,
  Cancel,
};

struct DateTimePopupState {
  Ref<PageItem> page;
  bool follows_clock = false;  // Until the user starts to type.
};

DateTimePopupState& State() {
  return RunState<DateTimePopupState>();
}

void ReadEditedDateFromClock() {
  if (const std::optional<efi::Time> now = ReadClock()) EditedDate() = *now;
}

void RefreshFields() {
  ForEachItem(*State().page, [](PageItem& item) {
    if (IsDateField(item.record->type)) RefreshItemTree(item);
  });
}

void OnDateTimeTick() {
  if (!State().follows_clock) return;
  ReadEditedDateFromClock();
  RefreshFields();
}

void OnDateTimeFieldEdit(ItemRecord&, const ItemEvent& event) {
  if (event.Is(ItemEvent::Kind::EditStarted)) {
    State().follows_clock = false;
  } else {
    RefreshFields();
  }
}

void CloseDateTimePopup() {
  // A half-typed number is dropped, or its field would complain of it on losing the focus.
  RefreshFields();
  ReturnToCurrentPage();
  DestroyItemTree(State().page);
}

void SaveDateTime() {
  RuntimeServices().SetTime(&EditedDate());
  CloseDateTimePopup();
}

constexpr PageItemTemplate Label(Clock parent, Clock code, StringId text) {
  return Item(WidgetType::Label, code).In(parent).Text(text);
}

constexpr PageItemTemplate Field(Clock row, Clock code, ItemType type) {
  return Item(WidgetType::EditBox, code).In(row).As(type).Calls(OnDateTimeFieldEdit);
}

constexpr PageItemTemplate Button(Clock code, StringId text, ItemHandler handler) {
  return Item(WidgetType::Button, code).In(Clock::Buttons).Text(text).Calls(handler);
}

constexpr PageItemTemplate kItems[] = {
    Item(WidgetType::Popup, Clock::Root).As(ItemType::ClosableRoot).Calls(CloseDateTimePopup),
    Item(WidgetType::Image, Clock::Veil).In(Clock::Root),
    Item(WidgetType::Image, Clock::Band).In(Clock::Root),
    Label(Clock::Root, Clock::Title, StringId::DateTimeTitle),
    Label(Clock::Root, Clock::Hint, StringId::DateTimeHint),

    Item(WidgetType::Page, Clock::DateRow)
        .In(Clock::Root)
        .As(ItemType::Ticker)
        .Calls(OnDateTimeTick),
    Label(Clock::DateRow, Clock::LeftHeading, StringId::DateTimeMonth),
    Field(Clock::DateRow, Clock::LeftField, ItemType::Month),
    Label(Clock::DateRow, Clock::LeftSeparator, StringId::DateSeparator),
    Label(Clock::DateRow, Clock::MiddleHeading, StringId::DateTimeDay),
    Field(Clock::DateRow, Clock::MiddleField, ItemType::Day),
    Label(Clock::DateRow, Clock::RightSeparator, StringId::DateSeparator),
    Label(Clock::DateRow, Clock::RightHeading, StringId::DateTimeYear),
    Field(Clock::DateRow, Clock::RightField, ItemType::Year),

    Item(WidgetType::Page, Clock::TimeRow).In(Clock::Root),
    Label(Clock::TimeRow, Clock::LeftHeading, StringId::DateTimeHour),
    Field(Clock::TimeRow, Clock::LeftField, ItemType::Hour),
    Label(Clock::TimeRow, Clock::LeftSeparator, StringId::TimeSeparator),
    Label(Clock::TimeRow, Clock::MiddleHeading, StringId::DateTimeMinute),
    Field(Clock::TimeRow, Clock::MiddleField, ItemType::Minute),
    Label(Clock::TimeRow, Clock::RightSeparator, StringId::TimeSeparator),
    Label(Clock::TimeRow, Clock::RightHeading, StringId::DateTimeSecond),
    Field(Clock::TimeRow, Clock::RightField, ItemType::Second),

    Item(WidgetType::Page, Clock::Buttons).In(Clock::Root),
    Button(Clock::Save, StringId::DateTimeSave, SaveDateTime),
    Button(Clock::Cancel, StringId::DateTimeCancel, CloseDateTimePopup),
};

constexpr LayoutProperty kHeading[] = {Y(17), Extent(88, 16), FontSize(10), TextColor(kWhite)};
constexpr LayoutProperty kField[] = {Style(kDialogEntry),     Y(34),
                                     Extent(70, 46),          FontSize(18),
                                     {PropertyId::TextX, 12}, On(PropertyId::CommitOnLeave)};
constexpr LayoutProperty kSeparator[] = {Y(34),
                                         Extent(22, 46),
                                         FontSize(24),
                                         TextColor(kWhite),
                                         Style(kCenteredLine),
                                         {PropertyId::TextAlignment, Alignment::Center}};

constexpr LayoutProperty Navigation(NavigationMode mode) {
  return {PropertyId::NavigationMode, mode};
}

constexpr LayoutGroup kLayout[] = {
    {Clock::Root, {FullScreen()}},
    {Clock::Veil, {Style(kDialogVeil)}},
    {Clock::Band, {Style(kDialogBand), Y(216), Height(351)}},
    {Clock::Title, {Style(kDialogTitle), Position(254, 228), Width(512)}},
    {Clock::Hint, {Style(kDialogText), Position(254, 255), Width(512)}},
    {Clock::DateRow,
     {Bounds(0, 306, 1024, 80),
      Navigation(NavigationMode::RowLeavingDown),
      {PropertyId::TimerPeriod, CTimerService::kTicksPerSecond}}},
    {Clock::TimeRow, {Bounds(0, 386, 1024, 80), Navigation(NavigationMode::RowLeavingBoth)}},
    {Clock::LeftHeading, {Style(kHeading), X(370)}},
    {Clock::MiddleHeading, {Style(kHeading), X(462)}},
    {Clock::RightHeading, {Style(kHeading), X(554)}},
    {Clock::LeftField, {Style(kField), X(370)}},
    {Clock::MiddleField, {Style(kField), X(462)}},
    {Clock::RightField, {Style(kField), X(554)}},
    {Clock::LeftSeparator, {Style(kSeparator), X(440)}},
    {Clock::RightSeparator, {Style(kSeparator), X(532)}},
    {Clock::Buttons, {Bounds(0, 512, 1024, 80), Navigation(NavigationMode::RowLeavingUp)}},
    {Clock::Save, {Style(kDialogButton), Position(493, 10)}},
    {Clock::Cancel, {Style(kDialogButton), Position(633, 10)}},
};

}  // namespace

void OpenDateTimePopup() {
  DateTimePopupState& state = State();
  state.follows_clock = true;
  ReadEditedDateFromClock();
  DestroyItemTree(state.page);
  state.page = BuildItemTree(kItems, kLayout);
  ShowPage(state.page);
}
