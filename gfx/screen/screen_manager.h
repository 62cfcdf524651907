// Turns the view tree into pixels on the screen: collects what changed, asks the loop for a layout
// or repaint pass, and composites into one full-screen picture.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "gfx/run/run_part.h"
#include "gfx/view/view.h"
#include "gfx/view/view_screen.h"
#include "platform/base/ref.h"

class CRenderSurface;

class CScreenManager : public CViewScreen {
 public:
  static CScreenManager& GetInstance() { return RunPart<CScreenManager>::Get(); }

  CScreenManager(int width, int height);
  ~CScreenManager();

  void RunLayoutPass();
  void RunRepaintPass();

  // The composited screen as 0xAARRGGBB, in packed rows from the top; empty without memory.
  std::span<const uint32_t> ScreenPixels() const;

  Weak<CView> cursor;
  Weak<CView> tooltip;
  // Gets the keys while nothing has the focus.
  Weak<CView> default_key_target;

 private:
  bool ShowsBlur() const;

  std::unique_ptr<CRenderSurface> screen_;
};
