// A bar that is filled in proportion to the first 32 bits of its value. It sends nothing.
#pragma once

#include "gfx/control/control.h"

class CProgressBar : public CControl {
 public:
  explicit CProgressBar(CView* parent);

  void ApplyProperties(const PropertyList& properties) override;
  // The value is a percentage.
  void SetValue(Bytes value) override { SetValue(std::move(value), 0); }
  // A maximum of 0 counts as 100. A larger value is not clamped.
  void SetValue(Bytes value, uint32_t maximum);
  void SetState(ControlState state) override;
  CView* GetContent() override { return GetView(); }

  void OnWidthChanged() override;
  void OnHeightChanged() override;

  const CView& Bar() const { return *bar_; }

 private:
  CView* bar_;
};
