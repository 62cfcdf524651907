// Hands pointer reports to views: hit testing, hover, capture, clicks, and the focus that follows
// a click.
#pragma once

#include <optional>

#include "gfx/canvas/geometry.h"
#include "gfx/input/focus_manager.h"
#include "gfx/input/pointer.h"
#include "gfx/run/run_part.h"
#include "gfx/view/view.h"
#include "platform/base/ref.h"

class CMouseDispatcher final : public MouseHandler {
 public:
  static CMouseDispatcher& GetInstance() { return RunPart<CMouseDispatcher>::Get(); }

  CMouseDispatcher();

  // Where hit tests start.
  CView* GetRoot() const { return root_.Get(); }
  void SetRoot(CView* root) { root_ = root; }
  CFocusManager& FocusManager() { return focus_manager_; }

  void OnMove(int x, int y) override;
  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;
  void OnRightDown(int x, int y) override;
  void OnRightUp(int x, int y) override;
  void OnMiddleButton(int x, int y) override;
  void ResetHover() override { hover_ = nullptr; }

  // Gives the captured view its release, but no click, and ends a right-button drag.
  void CancelPress();

 private:
  CView* HitTest(int x, int y) const;
  void Release(CView* pressed, int x, int y);

  Weak<CView> root_;
  Weak<CView> hover_;
  Weak<CView> left_capture_;
  Weak<CView> right_capture_;
  // Any move forgets it, so a drag never ends in a click.
  std::optional<Point> press_;
  CFocusManager focus_manager_;
};
