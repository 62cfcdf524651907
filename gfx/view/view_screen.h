// What a view asks of the screen that shows it: its area, its root and a layout pass. The screen
// manager of a run is its view screen.
#pragma once

#include "gfx/canvas/geometry.h"
#include "gfx/run/run_part.h"
#include "platform/base/ref.h"

class CView;

class CViewScreen {
 public:
  static CViewScreen& GetInstance() { return RunPart<CViewScreen>::Get(); }

  void RequestLayoutPass();
  const Rect& ScreenRect() const { return screen_rect_; }

  Weak<CView> root;

 protected:
  explicit CViewScreen(const Rect& screen_rect) : screen_rect_(screen_rect) {}

  Rect screen_rect_;
  bool layout_requested_ = false;
};

// Those of the current run.
void RequestScreenLayout();
Rect ScreenArea();
CView* ScreenRoot();
