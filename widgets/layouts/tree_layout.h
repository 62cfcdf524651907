// Stacks the title and the child nodes of a tree node, indented past the node's icon.
#pragma once

#include "widgets/layouts/margin_layout.h"

class CTreeLayout : public CMarginLayout {
 public:
  static constexpr int kIndent = 20;

 private:
  void PlaceChildren(CView* view) override;
};
