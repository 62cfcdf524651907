// The layout of a fan chart's points. It places nothing: it makes each child draggable and keeps
// the curve through them rising, with its middle points at least five degrees apart.
#pragma once

#include <functional>
#include <vector>

#include "gfx/view/view.h"

// The plot spans 0 to 100 degrees Celsius from the left, and 100 to 0 percent from the top.
inline constexpr int kFanPlotWidth = 495;
inline constexpr int kFanPlotHeight = 246;
int TemperatureAt(int x);
int DutyPercentAt(int y);
// value x to / from, rounded.
int Rescale(int value, int to, int from);

// Curves are kept in the pixels of the design grid; only what is drawn and dragged is scaled.
Point ChartToScreen(Point point);
Point ChartPositionOf(const CView& point);

class CFanCurveLayout : public CLayout {
 public:
  // `on_moved` is told of the point that the user moves, once the rules have been applied.
  explicit CFanCurveLayout(std::function<void(CView& point)> on_moved)
      : on_moved_(std::move(on_moved)) {}

  void OnChildAdded(CView* view, CView* child) override;
  void OnChildRemoved(CView* view, CView* child) override;

  size_t PointCount() const { return points_.size(); }
  CView& PointView(size_t index) const { return *points_[index].view; }

  // The rules hold only while this is set.
  bool editable = true;

 private:
  struct CurvePoint {
    CView* view;
    // The last x that the rules let stand.
    int settled_x;
    Ref<CViewListener> x_listener;
    Ref<CViewListener> y_listener;
  };

  void PlaceChildren(CView*) override {}
  size_t IndexOf(const CView* view) const;
  bool IsUnderRules(size_t index) const;
  void OnPointXChanged(size_t index);
  int AllowedX(size_t index) const;
  void OnPointYChanged(size_t index);
  int AllowedY(size_t index) const;
  void PushLeftNeighbours(size_t index);
  void PushRightNeighbours(size_t index);

  std::function<void(CView&)> on_moved_;
  std::vector<CurvePoint> points_;
};

bool IsBeingDragged(const CView& point);
