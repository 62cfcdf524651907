/*
 * Builds the page host at the root's size, then the tooltip and the centred cursor.
 */
#include "gfx/screen/root_window.h"

CRootWindow::CRootWindow(CView* root) {
  CreateView(root);
  PageHost()->SetSize(root->GetWidth(), root->GetHeight());
  tooltip_ = Create<CToolTip>(root);
  cursor_ = Create<CMouseCursor>(root);
  cursor_->GetView()->SetPosition(root->GetWidth() / 2, root->GetHeight() / 2);
}
