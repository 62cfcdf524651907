// How the text-mode menu divides the screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Actions are offered to a page's frames in this order.
enum class FrameKind : uint8_t { Controls, Title, ItemHelp, NavigationHelp, Tabs, Footer };
constexpr size_t kFrameCount = 6;

// The columns between a frame's left edge and its controls.
constexpr int kControlMargin = 2;

struct FrameLayout {
  constexpr int ControlWidth() const { return width - kControlMargin - 2; }

  FrameKind kind;
  int width;
  int height;
  int top;
  int left;
  uint8_t foreground;
  uint8_t background;
  bool shown = true;
  bool border = false;  // Keeps the content a cell away from every edge.
};

struct PageLayout {
  std::array<FrameLayout, kFrameCount> frames;  // In drawing order.
  int value_column;                             // Counted from a control's own column.
};

// The layout of the pages that are built from now on; the one for 80x24 until another is selected.
const PageLayout& TextLayout();

// Selects the console mode of the text screen's size, and the wide layout if it has 100 columns.
void SelectTextLayout();
