// A gauge for a number from 0 to 900: an arc of ticks, a needle of two pictures, and the number as
// text. It only displays.
#pragma once

#include <array>

#include "gfx/control/control.h"
#include "widgets/values/setup_value.h"

class CTextLabel;

class CRotaryDial : public CControl {
 public:
  explicit CRotaryDial(CView* parent);

  void ApplyProperties(const PropertyList& properties) override;
  void SetValue(Bytes value) override;
  CView* GetContent() override { return GetView(); }

  void OnDraw(SkCanvas& canvas) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

  const CTextLabel& TextLabel() const { return *label_; }
  int NeedleRotation() const { return needles_[0]->GetRotation(); }

 private:
  // `degrees` counts from the start angle. The canvas is turned so that the tick is at the top.
  void DrawTick(SkCanvas& canvas, int degrees) const;

  std::array<CView*, 2> needles_;
  CTextLabel* label_;
  int start_angle_ = 0;
  int end_angle_ = 0;
};
