// The top of the view tree: a screen-sized root view that holds the page host, the tooltip and the
// cursor. The root window is the delegate of the page host.
#pragma once

#include "gfx/overlays/mouse_cursor.h"
#include "gfx/overlays/tool_tip.h"
#include "gfx/run/run_part.h"
#include "gfx/view/view.h"

class CRootWindow : public CViewDelegate {
 public:
  static CRootWindow& GetInstance() { return RunPart<CRootWindow>::Get(); }

  // Fills `root`, which must have its size.
  explicit CRootWindow(CView* root);

  CView* RootView() const { return GetView()->GetParent(); }
  // The parent of every page and dialog.
  CView* PageHost() const { return GetView(); }
  CToolTip& ToolTip() const { return *tooltip_; }
  CMouseCursor& Cursor() const { return *cursor_; }
  int Width() const { return RootView()->GetWidth(); }
  int Height() const { return RootView()->GetHeight(); }

 private:
  Ref<CToolTip> tooltip_;
  Ref<CMouseCursor> cursor_;
};
