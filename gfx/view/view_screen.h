// Seam: defined by gfx/runtime.
// What a view asks of the screen that shows it. The graphics runtime defines these.
#pragma once

#include "gfx/canvas/geometry.h"

class CView;

// CScreenManager::RequestLayoutPass, ScreenRect and root of the current run.
void RequestScreenLayout();
Rect ScreenArea();
CView* ScreenRoot();
