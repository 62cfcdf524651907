// The picture that follows the pointer. Its view's top-left corner is the pointer's position.
#pragma once

#include <cstdint>

#include "gfx/view/view_delegate.h"

// The values are image ids.
enum class CursorShape : uint16_t { Arrow = 2560, Hand = 2561 };

class CMouseCursor : public CViewDelegate {
 public:
  explicit CMouseCursor(CView* parent);

  CursorShape GetShape() const { return shape_; }
  void SetShape(CursorShape shape);

 private:
  CursorShape shape_ = CursorShape::Arrow;
};
