// Placing pictures on the POST screen.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/post/graphics.h"
#include "platform/protocols/post_screen.h"

struct ImagePosition {
  Placement placement = Placement::LeftTop;
  int64_t x = 0;
  int64_t y = 0;
};

enum class ModeChange : bool { Forbidden, Allowed };

// Decodes a BMP or JPEG file and draws it. The native logo is scaled to the screen. Any other
// picture that is too large gets a larger mode if that is allowed, and is skipped if it still does
// not fit. `size` receives the size of the picture in the file.
Status DrawImage(ByteView file, ImagePosition position, ModeChange mode_change,
                 Resolution* size = nullptr);

// Draws the part of the picture that falls on the screen.
void BltImageAligned(const Picture& picture, ImagePosition position);

// Scales with bilinear filtering to the size that `target` has.
void StretchBitmap(const Picture& source, Picture& target);

// The logo's bounds as they are on the screen now, as a 24-bit BMP file.
std::optional<PoolBuffer> CaptureLogoBmp();
