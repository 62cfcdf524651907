#include "widgets/controls/rotary_dial.h"

#include <algorithm>

#include "gfx/text/text_label.h"
#include "include/core/SkCanvas.h"
#include "widgets/controls/drawing.h"
#include "widgets/controls/simple_control.h"
#include "widgets/values/control_data.h"

namespace {

constexpr int kFullScale = 900;
constexpr int kFullCircle = 360;
// An angle of 0 points to the right, and the pictures and ticks are drawn pointing up.
constexpr int kQuarterTurn = 90;
constexpr double kMostRotation = 1e6;
constexpr int kMajorStep = 30;
constexpr int kMinorStep = 6;
constexpr int kTickMarginsPerHeight = 10;
constexpr int kPivot = 100;
constexpr double kValueTextAt = 0.57;
constexpr int kNumberSize = 10;
constexpr int kNumberDrop = 20;
constexpr Color kInkColor = 0xFF404040;

struct Tick {
  Pen pen;
  int length;
};
constexpr Tick kMajorTick{{0xFFD06515, 3, true}, 8};
constexpr Tick kMinorTick{{kInkColor, 2, true}, 5};

void ShowLayer(CView& view, const PropertyList& properties, PropertyId file_id) {
  if (const auto* file = FindProperty(properties, file_id))
    ShowImage(view, ImageReference::File(file->AsGuid()));
}

}  // namespace

CRotaryDial::CRotaryDial(CView* parent)
    : CControl(parent),
      needles_{CView::Create(ContentView()), CView::Create(ContentView())},
      label_(Create<CTextLabel>(ContentView())) {
  for (CView* needle : needles_) {
    needle->SetPivotX(kPivot);
    needle->SetPivotY(kPivot);
  }
  label_->GetView()->SetTextColor(kInkColor);
  label_->GetView()->SetAutoSize(true);
  label_->GetView()->SetHAlign(Alignment::Center);
  label_->SetText(u"0");
}

void CRotaryDial::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  ShowLayer(*GetView(), properties, PropertyId::DialFile);
  ShowLayer(*needles_[0], properties, PropertyId::LowerNeedleFile);
  ShowLayer(*needles_[1], properties, PropertyId::UpperNeedleFile);
  if (const auto* start = FindProperty(properties, PropertyId::StartAngle))
    start_angle_ = start->AsInt();
  if (const auto* end = FindProperty(properties, PropertyId::EndAngle)) end_angle_ = end->AsInt();
}

void CRotaryDial::SetValue(Bytes value) {
  CControl::SetValue(std::move(value));
  const ValueType type = GetValueType();
  const uint64_t number = ReadNumericValue(value_, type).value_or(0);
  const double reading = IsSignedType(type) ? static_cast<double>(static_cast<int64_t>(number))
                                            : static_cast<double>(number);
  const double angle =
      (end_angle_ - start_angle_) * reading / kFullScale + start_angle_ + kQuarterTurn;
  for (CView* needle : needles_)
    needle->SetRotation(static_cast<int>(std::clamp(angle, -kMostRotation, kMostRotation)));

  const auto* range = ControlDataOf<NumericRange>(*this);
  label_->SetText(FormatNumber(
      number, type, range && IsSignedType(type) ? range->display : DisplayFlag::SignedDecimal));
}

void CRotaryDial::OnWidthChanged() {
  CWidget::OnWidthChanged();
  for (CView* needle : needles_) needle->SetWidth(ContentView()->GetWidth());
}

void CRotaryDial::OnHeightChanged() {
  CWidget::OnHeightChanged();
  for (CView* needle : needles_) needle->SetHeight(ContentView()->GetHeight());
  label_->GetView()->SetY(static_cast<int>(ContentView()->GetHeight() * kValueTextAt));
}

void CRotaryDial::OnDraw(SkCanvas& canvas) {
  const int center_x = GetView()->GetWidth() / 2;
  const int center_y = GetView()->GetHeight() / 2;
  for (int degrees = 0; degrees <= end_angle_ - start_angle_; degrees += kMinorStep) {
    canvas.save();
    canvas.rotate(kQuarterTurn + start_angle_ + degrees, center_x, center_y);
    DrawTick(canvas, degrees);
    canvas.restore();
  }
}

void CRotaryDial::DrawTick(SkCanvas& canvas, int degrees) const {
  const bool major = degrees % kMajorStep == 0;
  const Tick& tick = major ? kMajorTick : kMinorTick;
  const int x = GetView()->GetWidth() / 2;
  const int top = GetView()->GetHeight() / kTickMarginsPerHeight;
  const Point line[] = {{x, top}, {x, top + tick.length}};
  DrawPolyline(canvas, line, tick.pen);

  // The last number of a full circle would lie on the first.
  const int span = end_angle_ - start_angle_;
  if (!major || span == 0 || (span == kFullCircle && degrees == span)) return;
  const std::u16string number = FormatDecimal(kFullScale * degrees / span);
  const TextPaint paint{.size = kNumberSize, .color = kInkColor};
  DrawTextLine(canvas, number, x - MeasureTextRange(number, paint) / 2.0f,
               top + tick.length + kNumberDrop, paint);
}
