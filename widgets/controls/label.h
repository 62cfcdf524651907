// A widget that shows the text of its value. It sends LabelClicked.
#pragma once

#include <string>

#include "widgets/controls/simple_control.h"

class CLabel : public CSimpleControl {
 public:
  explicit CLabel(CView* parent);

  void ApplyProperties(const PropertyList& properties) override;
  // A value without text leaves the previous text in place, but with no room where the label's
  // size follows its text.
  void SetValue(Bytes value) override;
  void UpdateVisualState() override;
  CView* GetContent() override;

  void OnClick(const PointerEvent& event) override;
  void OnWidthChanged() override { FitLabelWidth(*label_); }
  void OnHeightChanged() override { FitLabelHeight(*label_); }

  CTextLabel& TextLabel() const { return *label_; }

 private:
  void ShowText(const std::u16string& text);

  CTextLabel* label_;
  bool has_text_ = false;
  int fixed_height_ = 0;
};
