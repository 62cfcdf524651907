// Points, rectangles and colours, in whole pixels.
#pragma once

#include <algorithm>
#include <cstdint>

// 0xAARRGGBB, not premultiplied.
using Color = uint32_t;

constexpr Color kTransparent = 0x00000000;
constexpr Color kBlack = 0xFF000000;
constexpr Color kWhite = 0xFFFFFFFF;
constexpr uint8_t kOpaqueAlpha = 0xFF;

constexpr uint8_t AlphaOf(Color color) {
  return static_cast<uint8_t>(color >> 24);
}
constexpr Color WithAlpha(Color color, uint8_t alpha) {
  return (color & 0x00FFFFFF) | Color{alpha} << 24;
}

struct Point {
  int x = 0;
  int y = 0;

  constexpr bool operator==(const Point&) const = default;
};

// The point at `fraction` of the way, truncated toward zero.
constexpr Point Interpolate(Point from, Point to, double fraction) {
  return {static_cast<int>((to.x - from.x) * fraction + from.x),
          static_cast<int>((to.y - from.y) * fraction + from.y)};
}

// Right and bottom are exclusive. An empty rectangle intersects nothing and lies in nothing.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static constexpr Rect FromSize(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
  }

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool IsEmpty() const { return left >= right || top >= bottom; }

  constexpr bool Contains(int x, int y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
  constexpr bool Contains(const Rect& other) const {
    return !other.IsEmpty() && Intersection(other) == other;
  }
  constexpr bool Intersects(const Rect& other) const { return !Intersection(other).IsEmpty(); }

  constexpr Rect Intersection(const Rect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  constexpr Rect Union(const Rect& other) const {
    if (other.IsEmpty()) return *this;
    if (IsEmpty()) return other;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }
  constexpr Rect Moved(int dx, int dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }
  constexpr Rect Grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }

  constexpr bool operator==(const Rect&) const = default;
};
