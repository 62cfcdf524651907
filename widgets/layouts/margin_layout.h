// The base of the layouts that keep a margin around their children and report the height they need.
#pragma once

#include <algorithm>

#include "gfx/canvas/screen_scale.h"
#include "gfx/control/control_style.h"
#include "widgets/layouts/item_layout.h"

// Gives a layout the paddings and gaps of a container's style, scaled to the screen.
inline void SetLayoutMargins(CLayout& layout, const ControlStyle& style) {
  layout.SetLeftMargin(ScaleX(style.padding_left));
  layout.SetTopMargin(ScaleY(style.padding_top));
  layout.SetRightMargin(ScaleX(style.horizontal_gap));
  layout.SetBottomMargin(ScaleY(style.vertical_gap));
}

class CMarginLayout : public CItemLayout {
 public:
  void SetLeftMargin(int pixels) override { left_ = pixels; }
  void SetTopMargin(int pixels) override { top_ = pixels; }
  // The right and the bottom margin are each child's own: the gaps between children.
  void SetRightMargin(int pixels) override { horizontal_gap_ = std::max(pixels, 0); }
  void SetBottomMargin(int pixels) override { vertical_gap_ = std::max(pixels, 0); }

  // The height of the children as last placed, with the top margin above and below them.
  int Extent() const { return extent_; }

 protected:
  void SetExtent(int children_height) {
    extent_ = children_height ? children_height + 2 * top_ : 0;
  }

  int left_ = 0;
  int top_ = 0;
  int horizontal_gap_ = 0;
  int vertical_gap_ = 0;

 private:
  int extent_ = 0;
};
