// Draws the curve of one fan. Its children are the five points of the manual curve, of which the
// user can drag the middle three in the manual mode. When a drag ends it sends Commit without a
// value.
#pragma once

#include "gfx/control/control.h"
#include "widgets/values/fan_curve_set.h"

class CFanCurveLayout;
struct FanPlot;

class CFanCurveChart : public CControl {
 public:
  explicit CFanCurveChart(CView* parent);

  void ApplyProperties(const PropertyList& properties) override;
  CView* GetContent() override { return point_container_; }

  // In chart form. The manual curve is also the saved copy of the points.
  const FanCurveSet& Curves() const { return curves_; }
  // Also takes `fan_off` and `drive_type` from the record. The points stay where they are.
  void SetCurves(const FanCurveSet& curves);
  uint32_t FanItem() const { return curves_.fan_item; }

  FanMode GetMode() const { return mode_; }
  // Shows the middle points in the manual mode and hides them in the others.
  void SetMode(FanMode mode);

  // The points' positions, in chart form; 0 for points that the chart lacks.
  FanCurve GetPoints() const;
  void SavePoints();
  // Does nothing outside the manual mode.
  void RestorePoints();

  void OnDraw(SkCanvas& canvas) override;
  void OnMouseUp(const PointerEvent& event) override;
  bool OnKey(ControlAction) override { return false; }
  void OnMessage(ViewMessage message) override { GetView()->PostMessageToAncestors(message); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

  bool fan_off = false;
  FanDriveType drive_type = FanDriveType::Dc;
  // A drag has ended since the points were last saved or restored.
  bool changed = false;

 private:
  size_t CurvePointCount() const;
  // On the design grid, as GetPoints has it.
  Point PlaceOf(const CView& point) const;
  void DrawManualCurve(SkCanvas& canvas, const FanPlot& plot, FanCurve curve, Color color) const;
  void ShowPointTooltip(const CView& point);

  CView* point_container_;
  CFanCurveLayout* layout_ = nullptr;
  FanCurveSet curves_;
  FanMode mode_ = FanMode::Manual;
  Point origin_;
};
