// A horizontal rule in the text colour.
#pragma once

#include "gfx/control/control.h"

class CSeparator : public CControl {
 public:
  explicit CSeparator(CView* parent);

  void ApplyProperties(const PropertyList& properties) override;
  CView* GetContent() override { return line_; }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CView* line_;
};
