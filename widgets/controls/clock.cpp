#include "widgets/controls/clock.h"

#include <algorithm>
#include <string_view>

#include "gfx/canvas/screen_scale.h"
#include "gfx/text/text_label.h"
#include "gfx/text/text_paint.h"
#include "platform/base/calendar.h"
#include "widgets/controls/button.h"
#include "widgets/front_end_services.h"

namespace {

// On the design grid.
constexpr int kTimeTextSize = 32;
constexpr int kTimeWidth = 82;
constexpr int kTimeHeight = 36;
constexpr int kTimeRise = 2;
constexpr int kDateTextSize = 12;
// A long name of a day is drawn smaller, down to this, rather than cut.
constexpr int kSmallestWeekdayTextSize = 9;
constexpr int kDateWidth = 70;
constexpr int kDateHeight = 15;
constexpr int kDateDrop = 4;
constexpr int kButtonSize = 18;

constexpr std::u16string_view kDateBeforeFirstTick = u"20130101";

CTextLabel* CreateLine(CView* parent, int design_font_size) {
  CTextLabel* label = CreateTextLabel(parent, design_font_size, kWhite);
  KeepToOneLine(*label);
  return label;
}

void ChangeTextToFit(CTextLabel& label, std::u16string_view text) {
  if (label.GetText() == text) return;
  label.font_size = ScaleY(kDateTextSize);
  while (label.font_size > ScaleY(kSmallestWeekdayTextSize) &&
         MeasureTextRange(text, label.Paint()) > label.GetView()->GetWidth()) {
    --label.font_size;
  }
  label.SetText(text);
}

std::u16string TextOf(const efi::Time& time, ValueType type) {
  return FormatSetupValue(BytesOf(time), type).value_or(u"");
}

}  // namespace

CClock::CClock(CView* parent)
    : CSimpleControl(parent),
      time_(CreateLine(ContentView(), kTimeTextSize)),
      date_(CreateLine(ContentView(), kDateTextSize)),
      weekday_(CreateLine(ContentView(), kDateTextSize)),
      button_(Create<CButton>(ContentView())) {
  BindInnerButton(*button_, *this, [this] { Activate(); });
  // The round icon is not stretched by a screen of other proportions.
  const int side = std::min(ScaleX(kButtonSize), ScaleY(kButtonSize));
  button_->GetView()->SetSize(side, side);
  button_->GetView()->SetX(ScaleX(kDateWidth + kTimeWidth));
  GetView()->SetFocusable(true);
  timer_.Start(GetView(), 1, [this] { OnTick(); });
}

void CClock::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  if (style.icon.normal.id != 0) ShowImage(*button_->GetView(), style.icon.normal);
  for (CTextLabel* label : {time_, date_, weekday_}) label->font_guid = style.font_guid;
  PlaceLabels();
  date_->SetText(kDateBeforeFirstTick);
  if (const std::optional<efi::Time> now = ReadClock()) ShowTimeAndWeekday(*now);
}

void CClock::PlaceLabels() {
  const auto place = [](const CTextLabel& label, int x, int middle, int width, int height) {
    label.GetView()->SetSize(ScaleX(width), ScaleY(height));
    label.GetView()->SetPosition(ScaleX(x), middle - ScaleY(height) / 2);
  };
  const int height = GetView()->GetHeight();
  place(*date_, 0, height / 4 + ScaleY(kDateDrop), kDateWidth, kDateHeight);
  place(*time_, kDateWidth, height / 2 - ScaleY(kTimeRise), kTimeWidth, kTimeHeight);
  place(*weekday_, 0, height / 4 + height / 2, kDateWidth, kDateHeight);
}

void CClock::ShowTimeAndWeekday(const efi::Time& now) {
  ChangeText(*time_, TextOf(now, ValueType::HoursMinutes));
  const auto weekday =
      static_cast<WidgetText>(static_cast<uint8_t>(WidgetText::Sunday) + GetDayOfWeek(now));
  ChangeTextToFit(*weekday_, TranslatedText(weekday));
}

void CClock::OnTick() {
  const std::optional<efi::Time> now = ReadClock();
  if (!now) return;
  ChangeText(*date_, TextOf(*now, ValueType::Date));
  ShowTimeAndWeekday(*now);
}

void CClock::SetState(ControlState state) {
  CControl::SetState(state);
  button_->SetState(state);
}

void CClock::UpdateVisualState() {
  const VisualState state = hovered_   ? VisualState::Hovered
                            : focused_ ? VisualState::Focused
                                       : VisualState::Normal;
  for (CTextLabel* label : {time_, date_, weekday_})
    ChangeTextColor(*label->GetView(), style.text_color[state]);
  const ImageReference& icon = style.icon[state].id != 0 ? style.icon[state] : style.icon.normal;
  if (icon.id != 0) ShowImage(*button_->GetView(), icon);
}

CView* CClock::GetContent() {
  return date_->GetView();
}
