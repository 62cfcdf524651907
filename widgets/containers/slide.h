// The path of a container that slides into or out of the screen.
#pragma once

#include "gfx/canvas/geometry.h"

struct Slide {
  Point from;
  Point to;

  constexpr Point At(double progress) const {
    return {static_cast<int>((to.x - from.x) * progress + from.x),
            static_cast<int>((to.y - from.y) * progress + from.y)};
  }
};
