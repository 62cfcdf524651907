// Blurring: of shapes and text while they are drawn, and of the finished screen.
#pragma once

#include <cstdint>

class SkPaint;

enum class BlurStyle : uint8_t { Normal = 0, Solid = 1, Outer = 2, Inner = 3 };

// Does nothing for a radius of 0 or less.
void SetBlur(SkPaint& paint, int radius, BlurStyle style);

// A box blur of radius 10 over packed 0xAARRGGBB pixels, which become opaque.
void BoxBlurScreen(uint32_t* pixels, int width, int height);
