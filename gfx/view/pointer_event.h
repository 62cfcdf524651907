// What a view learns about a pointer event.
#pragma once

class CView;

struct PointerEvent {
  // Relative to the view that the dispatcher sent the event to; unchanged while it bubbles.
  int x = 0;
  int y = 0;
  // The view under the pointer (for OnMouseLeave: the one that was left). Null outside the root.
  CView* hit = nullptr;
  // The same point on the screen, for a receiver that needs coordinates of its own.
  int screen_x = 0;
  int screen_y = 0;
};
