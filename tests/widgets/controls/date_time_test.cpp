#include "tests/widgets/controls/control_test.h"
#include "widgets/controls/clock.h"
#include "widgets/controls/date_picker.h"
#include "widgets/controls/time_picker.h"

namespace {

using ClockTest = ControlTest;

TEST_F(ClockTest, FollowsTheMachinesClockAndRepaintsOnlyChanges) {
  auto* clock = Add<CClock>(Frame(20, 20, 170, 36), {{PropertyId::IconImage, uint16_t{5}}});
  Enable(*clock);
  EXPECT_EQ(clock->DateLabel().GetText(), u"20130101");
  RunFor(200);
  EXPECT_EQ(clock->DateLabel().GetText(), u"01/01/2025");
  EXPECT_EQ(clock->TimeLabel().GetText(), u"09:05");
  EXPECT_EQ(clock->WeekdayLabel().GetText(), u"Wednesday");
  SavePng("clock");

  const size_t blts = firmware.display.blt_count;
  RunFor(1000);
  firmware.SetClock({.year = 2025, .month = 1, .day = 2, .hour = 23, .minute = 59});
  firmware.clock_status = Status::DeviceError;
  RunFor(1000);
  EXPECT_EQ(firmware.display.blt_count, blts);
  firmware.clock_status = Status::Success;
  RunFor(200);
  EXPECT_EQ(clock->WeekdayLabel().GetText(), u"Thursday");

  Click({60, 40});
  Click({180, 28});
  EXPECT_EQ(TakeEvents(), (Events{{WidgetEvent::Commit}, {WidgetEvent::Commit}}));
  EXPECT_EQ(PixelAt(174, 22), ColorOfImage(5));
}

class PickerTest : public ControlTest {
 protected:
  static constexpr int kFieldWidth = 90;
  static constexpr int kFieldHeight = 28;
  static constexpr int kGap = 4;

  template <typename Picker>
  Picker* AddPicker(ValueType type, const efi::Time& time) {
    auto* picker = Add<Picker>(Frame(20, 20, 290, 30), {{PropertyId::AutoHeight, true},
                                                        {PropertyId::FieldWidth, kFieldWidth},
                                                        {PropertyId::FieldHeight, kFieldHeight},
                                                        {PropertyId::HorizontalGap, kGap},
                                                        {PropertyId::VerticalGap, kGap},
                                                        {PropertyId::UpImage, uint16_t{1}},
                                                        {PropertyId::DownImage, uint16_t{2}},
                                                        {PropertyId::ConfirmImage, uint16_t{3}},
                                                        {PropertyId::CancelImage, uint16_t{4}}});
    Refresh(*picker, type, TimeValue(time));
    Focus(*picker);
    answer = [picker](const Event& event) {
      if (event.code == WidgetEvent::Commit && !event.value.empty()) picker->SetValue(event.value);
      return Status::Success;
    };
    return picker;
  }

  void ClickCell(int column, int row) {
    Click({30 + column * (kFieldWidth + kGap), 30 + row * (kFieldHeight + kGap)});
  }

  const Event opened{WidgetEvent::Timer, ToVector(BytesOf(PickerPanel::Opened))};
  const Event closed{WidgetEvent::Timer, ToVector(BytesOf(PickerPanel::Closed))};
};

TEST_F(PickerTest, AMonthStepKeepsTheDayInTheMonth) {
  auto* picker =
      AddPicker<CDatePicker>(ValueType::Date, {.year = 2100, .month = 1, .day = 31, .hour = 7});
  const int closed_height = picker->GetView()->GetHeight();
  Type(u"\r");
  const Rect open_bounds = picker->GetView()->GetBounds();
  EXPECT_EQ(open_bounds.Height(), 4 * kFieldHeight + 3 * kGap);
  Key(efi::kScanRight);
  Key(efi::kScanUp);
  SavePng("date_picker");
  Type(u"\r");
  const Event commit{WidgetEvent::Commit,
                     TimeValue({.year = 2100, .month = 2, .day = 28, .hour = 7})};
  EXPECT_EQ(TakeEvents(), (Events{opened, commit, closed}));
  EXPECT_EQ(picker->TextLabel().GetText(), u"02/28/2100");
  EXPECT_EQ(picker->GetView()->GetHeight(), closed_height);
  EXPECT_EQ(Focused(), picker->GetView());
  EXPECT_TRUE(MatchesFullRepaint());

  Type(u"\r");
  EXPECT_EQ(picker->GetView()->GetBounds(), open_bounds);
  EXPECT_TRUE(Shows(*picker, ColorOfImage(4)));
  Key(efi::kScanUp);
  Key(efi::kScanEsc);
  EXPECT_EQ(TakeEvents(), (Events{opened, closed}));
  EXPECT_EQ(picker->GetValue(), commit.value);
  EXPECT_EQ(picker->GetView()->GetHeight(), closed_height);
  EXPECT_TRUE(MatchesFullRepaint());

  picker->SetValue({});
  Type(u"\r");
  EXPECT_FALSE(picker->IsOpen());
}

TEST_F(PickerTest, DateFieldsWrap) {
  const struct {
    efi::Time from;
    int field;
    uint16_t key;
    std::u16string_view to;
  } cases[] = {
      {{2000, 2, 28}, 0, efi::kScanUp, u"02/29/2000"},
      {{2100, 2, 28}, 0, efi::kScanUp, u"02/01/2100"},
      {{2001, 3, 1}, 0, efi::kScanDown, u"03/31/2001"},
      {{2001, 4, 40}, 0, efi::kScanUp, u"04/01/2001"},
      {{2001, 1, 9}, 1, efi::kScanDown, u"12/09/2001"},
      {{2024, 2, 29}, 2, efi::kScanUp, u"02/28/2025"},
      {{2100, 5, 5}, 2, efi::kScanUp, u"05/05/1990"},
      {{1980, 5, 5}, 2, efi::kScanDown, u"05/05/2100"},
  };
  auto* picker = AddPicker<CDatePicker>(ValueType::Date, {});
  for (const auto& c : cases) {
    picker->SetValue(TimeValue(c.from));
    Type(u"\r");
    for (int i = c.field; i < 3; ++i) Key(efi::kScanLeft);
    Key(c.key);
    Type(u"\r");
    EXPECT_EQ(picker->TextLabel().GetText(), c.to) << &c - cases;
  }
}

TEST_F(PickerTest, TheTimePickerWorksWithItsButtons) {
  auto* picker = AddPicker<CTimePicker>(ValueType::Time,
                                        {.year = 2025, .hour = 23, .minute = 0, .second = 59});
  Type(u"\r");
  ClickCell(0, 1);
  Key(efi::kScanUp);
  ClickCell(1, 2);
  ClickCell(2, 0);
  ClickCell(0, 3);
  const Event commit{WidgetEvent::Commit,
                     TimeValue({.year = 2025, .hour = 0, .minute = 59, .second = 0})};
  EXPECT_EQ(TakeEvents(), (Events{opened, commit, closed}));

  const int closed_height = picker->GetView()->GetHeight();
  Type(u"\r");
  ClickCell(1, 3);
  EXPECT_EQ(picker->GetView()->GetHeight(), closed_height);
  Type(u"\r");
  Click({700, 600});
  EXPECT_EQ(TakeEvents(), (Events{opened, {WidgetEvent::Commit}, closed, opened, closed}));
  EXPECT_EQ(picker->TextLabel().GetText(), u"00:59:00");
  EXPECT_EQ(picker->GetView()->GetHeight(), closed_height);
}

}  // namespace
