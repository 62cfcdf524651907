// Layouts are designed on a grid of 1024 x 768 and scaled to the screen.
#pragma once

constexpr int kDesignWidth = 1024;
constexpr int kDesignHeight = 768;

// The screen of a setup run against the design grid. The run registers its own.
struct ScreenScale {
  ScreenScale(int screen_width, int screen_height)
      : horizontal(static_cast<float>(screen_width) / kDesignWidth),
        vertical(static_cast<float>(screen_height) / kDesignHeight) {}

  float horizontal;
  float vertical;
};

// Both are 1.0 outside a setup run.
float HorizontalScale();
float VerticalScale();

// A length of the design grid in screen pixels, truncated toward zero.
int ScaleX(int design_pixels);
int ScaleY(int design_pixels);
