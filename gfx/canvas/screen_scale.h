// Seam: defined by gfx/runtime.
// Layouts are designed on a grid of 1024 x 768 and scaled to the screen.
#pragma once

constexpr int kDesignWidth = 1024;
constexpr int kDesignHeight = 768;

// Both are 1.0 outside a setup run. The graphics runtime defines them from its frame buffer.
float HorizontalScale();
float VerticalScale();

// A length of the design grid in screen pixels, truncated toward zero.
int ScaleX(int design_pixels);
int ScaleY(int design_pixels);
