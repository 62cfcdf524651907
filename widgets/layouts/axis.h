// Lets one piece of code serve rows and columns. The setters skip a value that is already in
// place, because a view notifies its listeners even then.
#pragma once

#include <optional>

#include "gfx/canvas/screen_scale.h"
#include "gfx/view/view.h"

enum class Axis { X, Y };

// The values of PropertyId::Orientation.
constexpr int kColumnOrientation = 0;
constexpr int kRowOrientation = 1;

constexpr std::optional<Axis> AxisOfOrientation(int orientation) {
  if (orientation == kColumnOrientation) return Axis::Y;
  if (orientation == kRowOrientation) return Axis::X;
  return std::nullopt;
}

inline int ScaleOn(Axis axis, int design_pixels) {
  return axis == Axis::X ? ScaleX(design_pixels) : ScaleY(design_pixels);
}

constexpr Axis CrossAxis(Axis axis) {
  return axis == Axis::X ? Axis::Y : Axis::X;
}

inline int PositionOn(Axis axis, const CView& view) {
  return axis == Axis::X ? view.GetX() : view.GetY();
}

inline int SizeOn(Axis axis, const CView& view) {
  return axis == Axis::X ? view.GetWidth() : view.GetHeight();
}

// The view's two edges on the screen.
inline int LeadingEdge(Axis axis, const CView& view) {
  return axis == Axis::X ? view.GetAbsX() : view.GetAbsY();
}

inline int TrailingEdge(Axis axis, const CView& view) {
  return LeadingEdge(axis, view) + SizeOn(axis, view);
}

inline void MoveOn(Axis axis, CView& view, int position) {
  if (PositionOn(axis, view) == position) return;
  axis == Axis::X ? view.SetX(position) : view.SetY(position);
}

inline void ResizeOn(Axis axis, CView& view, int size) {
  if (SizeOn(axis, view) == size) return;
  axis == Axis::X ? view.SetWidth(size) : view.SetHeight(size);
}

inline void MoveTo(CView& view, Point position) {
  MoveOn(Axis::X, view, position.x);
  MoveOn(Axis::Y, view, position.y);
}
