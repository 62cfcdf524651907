#include "gfx/overlays/mouse_cursor.h"

#include "gfx/view/view.h"

namespace {

constexpr int kCursorSize = 32;

ImageReference ImageOf(CursorShape shape) {
  return ImageReference::InSetupSet(static_cast<uint16_t>(shape));
}

}  // namespace

CMouseCursor::CMouseCursor(CView* parent) {
  CreateView(parent);
  GetView()->SetSize(kCursorSize, kCursorSize);
  GetView()->SetImage(ImageOf(shape_));
  GetView()->SetShowImage(true);
}

void CMouseCursor::SetShape(CursorShape shape) {
  if (std::exchange(shape_, shape) != shape) GetView()->SetImage(ImageOf(shape));
}
