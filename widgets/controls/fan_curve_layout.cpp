#include "widgets/controls/fan_curve_layout.h"

#include <algorithm>

#include "gfx/canvas/screen_scale.h"
#include "gfx/control/widget.h"
#include "widgets/values/fan_curve_set.h"

namespace {

constexpr size_t kMostPoints = 11;
constexpr size_t kLastPoint = kFanCurvePoints - 1;
constexpr int kFullScale = 100;
constexpr int kLeastDegreesApart = 5;

// Degrees to the chart's design grid, and on to the screen.
int XOfTemperature(int degrees) {
  return ChartToScreen({Rescale(degrees, kFanPlotWidth, kFullScale), 0}).x;
}

// The screen back to the design grid, and on to degrees.
int TemperatureUnder(int screen_x) {
  return TemperatureAt(Rescale(screen_x, kDesignWidth, ScaleX(kDesignWidth)));
}

// Whether `right` begins within a degree of where `left` ends.
bool Crowd(const CView& left, const CView& right) {
  return TemperatureUnder(right.GetX()) <= TemperatureUnder(left.GetX() + left.GetWidth());
}

CWidget* WidgetOf(const CView& view) {
  return view.GetDelegate() ? view.GetDelegate()->AsWidget() : nullptr;
}

}  // namespace

int Rescale(int value, int to, int from) {
  return (2 * value * to + from) / (2 * from);
}

Point ChartToScreen(Point point) {
  return {Rescale(point.x, ScaleX(kDesignWidth), kDesignWidth),
          Rescale(point.y, ScaleY(kDesignHeight), kDesignHeight)};
}

Point ChartPositionOf(const CView& point) {
  return {Rescale(point.GetX(), kDesignWidth, ScaleX(kDesignWidth)),
          Rescale(point.GetY(), kDesignHeight, ScaleY(kDesignHeight))};
}

int TemperatureAt(int x) {
  return Rescale(x, kFullScale, kFanPlotWidth);
}

int DutyPercentAt(int y) {
  return Rescale(kFanPlotHeight - y, kFullScale, kFanPlotHeight);
}

bool IsBeingDragged(const CView& point) {
  return WidgetOf(point) && WidgetOf(point)->drag_tracker.IsActive();
}

void CFanCurveLayout::OnChildAdded(CView* view, CView* child) {
  child->SetAcceptsInput(true);
  child->SetId(0);
  child->SetPinned(true);
  child->SetVisible(false);
  if (CWidget* widget = WidgetOf(*child)) widget->drag_enabled = true;
  if (points_.size() == kMostPoints) return;
  points_.push_back(
      {child, child->GetX(),
       child->AddListener(view, ViewChange::kX, [this, child] { OnPointXChanged(IndexOf(child)); }),
       child->AddListener(view, ViewChange::kY,
                          [this, child] { OnPointYChanged(IndexOf(child)); })});
}

void CFanCurveLayout::OnChildRemoved(CView*, CView* child) {
  CWidget* widget = WidgetOf(*child);
  if (widget) widget->drag_enabled = false;
  child->SetAcceptsInput(widget && widget->flick_enabled);
  child->SetPinned(false);
  const size_t index = IndexOf(child);
  if (index == points_.size()) return;
  child->RemoveListener(points_[index].x_listener.Get());
  child->RemoveListener(points_[index].y_listener.Get());
  points_.erase(points_.begin() + index);
}

size_t CFanCurveLayout::IndexOf(const CView* view) const {
  return std::ranges::find(points_, view, &CurvePoint::view) - points_.begin();
}

// The page may put the points anywhere; only the user's hand is guided.
bool CFanCurveLayout::IsUnderRules(size_t index) const {
  return editable && IsBeingDragged(PointView(index));
}

void CFanCurveLayout::OnPointXChanged(size_t index) {
  if (index >= points_.size()) return;
  CView& point = PointView(index);
  if (IsUnderRules(index)) {
    const int x = AllowedX(index);
    if (x != point.GetX()) point.SetX(x);
    on_moved_(point);
  }
  points_[index].settled_x = point.GetX();
}

int CFanCurveLayout::AllowedX(size_t index) const {
  const CView& point = PointView(index);
  const bool is_middle_point = points_.size() >= kFanCurvePoints && index > 0 && index < kLastPoint;
  if (!is_middle_point) return point.GetX();

  const CView& left = PointView(index - 1);
  const CView& right = PointView(index + 1);
  const bool left_is_end = index == 1;
  const bool right_is_end = index == kLastPoint - 1;
  // The curve's hidden ends may be reached; a neighbour that can be dragged keeps its distance.
  const int left_gap = left_is_end ? 0 : kLeastDegreesApart;
  const int right_gap = right_is_end ? 0 : kLeastDegreesApart;
  const int coldest = TemperatureUnder(left.GetX()) + left_gap;
  const int hottest = TemperatureUnder(right.GetX()) - right_gap;
  const bool has_no_room = coldest > hottest;
  // An end is passed by going beyond it, a neighbour by coming within a degree of it.
  const bool passes_left = left_is_end ? point.GetX() < left.GetX() : Crowd(left, point);
  const bool passes_right = right_is_end ? point.GetX() > right.GetX() : Crowd(point, right);

  if (has_no_room) return points_[index].settled_x;
  if (passes_left) return XOfTemperature(coldest);
  if (passes_right) return XOfTemperature(hottest);
  return point.GetX();
}

void CFanCurveLayout::OnPointYChanged(size_t index) {
  if (index >= points_.size() || !IsUnderRules(index)) return;
  CView& point = PointView(index);
  const int y = AllowedY(index);
  if (y != point.GetY()) point.SetY(y);
  if (points_.size() >= kFanCurvePoints && index <= kLastPoint) {
    PushLeftNeighbours(index);
    PushRightNeighbours(index);
  }
  on_moved_(point);
}

int CFanCurveLayout::AllowedY(size_t index) const {
  const CView& point = PointView(index);
  const CView& area = *point.GetParent();
  int y = std::max(std::min(point.GetY(), area.GetY() + area.GetHeight() - point.GetHeight()),
                   area.GetY());
  if (points_.size() < kFanCurvePoints) return y;
  if (index > 0 && !PointView(0).GetVisible()) y = std::min(y, PointView(0).GetY());
  if (index < kLastPoint && !PointView(kLastPoint).GetVisible())
    y = std::max(y, PointView(kLastPoint).GetY());
  return y;
}

void CFanCurveLayout::PushLeftNeighbours(size_t index) {
  const int y = PointView(index).GetY();
  for (size_t i = index; i-- > 0 && PointView(i).GetVisible() && PointView(i).GetY() < y;)
    PointView(i).SetY(y);
}

void CFanCurveLayout::PushRightNeighbours(size_t index) {
  const int y = PointView(index).GetY();
  for (size_t i = index + 1;
       i <= kLastPoint && PointView(i).GetVisible() && PointView(i).GetY() > y; ++i) {
    PointView(i).SetY(y);
  }
}
