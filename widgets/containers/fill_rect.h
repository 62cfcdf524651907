// The one drawing call that the containers make themselves.
#pragma once

#include "gfx/canvas/geometry.h"

class SkCanvas;

void FillRect(SkCanvas& canvas, const Rect& rect, Color color);
