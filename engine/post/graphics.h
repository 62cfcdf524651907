// The display that the engine draws on: finding it, choosing its mode, filling and saving it.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/pictures/picture.h"

struct Resolution {
  bool operator==(const Resolution&) const = default;

  size_t width = 0;
  size_t height = 0;
};

struct PixelRect {
  size_t x = 0;
  size_t y = 0;
  size_t width = 0;
  size_t height = 0;
};

// Refreshes Engine().graphics_output and returns it. It is null unless a real display exists.
efi::GraphicsOutput* LocateGraphicsOutput();

// All of these do nothing, or return nothing, without a display.

std::optional<Resolution> GetGraphicsResolution();
// Of equally close modes, the last one is set.
void SelectClosestGraphicsMode(Resolution wanted);
// Leaves the mode alone when it has that resolution already.
void RestoreGraphicsResolution(Resolution wanted);
// Sets the monitor's preferred mode for the native-resolution logo; 1024x768 when it names none.
void SetGopModeFromEdid();

void ClearGraphicsScreen();
// Only while the logo is shown.
void FillGraphicsRect(const PixelRect& rect, efi::BltPixel colour);

std::optional<Picture> ReadScreenRect(const PixelRect& rect);
std::optional<Picture> ReadWholeScreen();
void WriteWholeScreen(const Picture& picture);
