// Widgets that are pictures on two layers, each as large as the content view.
#pragma once

#include "widgets/controls/simple_control.h"

class CLayeredControl : public CSimpleControl {
 public:
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  explicit CLayeredControl(CView* parent);

  CView* back_layer_;
  CView* front_layer_;
};

// Shows its face picture, and the hovered one over it while the pointer is there. It sends nothing.
class CImage : public CLayeredControl {
 public:
  explicit CImage(CView* parent) : CLayeredControl(parent) {}

  void ApplyProperties(const PropertyList& properties) override;
  void UpdateVisualState() override;
  CView* GetContent() override { return back_layer_; }
};
