// A white box with black text. It starts hidden; its users place, show and raise its view.
#pragma once

#include <string_view>

#include "gfx/view/view_delegate.h"

class CTextLabel;

class CToolTip : public CViewDelegate {
 public:
  explicit CToolTip(CView* parent);

  // Sizes the view to the text, which wraps at the current width.
  void SetText(std::u16string_view text);
  CTextLabel& Label() const { return *label_; }

  void OnXChanged() override;
  void OnYChanged() override;
  void OnWidthChanged() override;

 private:
  CTextLabel* label_ = nullptr;
};
