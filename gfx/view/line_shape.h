// A delegate that draws a straight line across its view, in the view's text colour.
#pragma once

#include "gfx/view/view_delegate.h"

class CLineShape : public CViewDelegate {
 public:
  enum class Mode {
    Edge = 0,         // A hairline along the bottom (or right) edge.
    Center = 1,       // Through the middle, as thick as the view.
    FadeLeft = 4,     // The centre line, fading out towards the left,
    FadeRight = 5,    // the right
    FadeOutward = 6,  // or both ends.
  };

  CLineShape(CView* parent, Mode mode, bool vertical = false);

  void OnDraw(SkCanvas& canvas) override;

 private:
  Mode mode_;
  bool vertical_;
};
