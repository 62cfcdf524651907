#include "board/keyboard/key_painter.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/base/bytes.h"

extern const ByteView kGlyphData;

namespace {

constexpr int kFullCoverage = 255;
constexpr int kCornerRadius = 4;

// 0xRRGGBB.
constexpr uint32_t kPanelColor = 0x0E141A;
constexpr uint32_t kAccentColor = 0x1CECFE;

struct KeyColors {
  uint32_t border;
  uint32_t face;
  uint32_t legend;
};

constexpr KeyColors ColorsOf(KeyLook look) {
  switch (look) {
    case KeyLook::Character:
      return {0x3A4855, 0x1B2630, 0xFFFFFF};
    case KeyLook::Function:
      return {0x22303C, 0x121920, 0xB5B5B6};
    case KeyLook::Hovered:
      return {kAccentColor, 0x1B2630, kAccentColor};
    default:
      return {kAccentColor, 0x0E7F8F, 0xFFFFFF};
  }
}

// As render_glyphs.py writes them, from the space on.
struct Glyph {
  static constexpr int kWidth = 16;
  static constexpr int kHeight = 20;
  static constexpr int kLeftBearing = 1;

  uint8_t advance;
  uint8_t coverage[kHeight][kWidth];
};

Glyph GlyphOf(char16_t character) {
  return LoadAt<Glyph>(kGlyphData, (character - u' ') * sizeof(Glyph)).value_or(Glyph{});
}

// How far the pixel at `position` lies beyond the straight part of an edge, towards a corner.
float IntoCorner(int position, int length, int radius) {
  return std::max(radius - 0.5f - std::min(position, length - 1 - position), 0.0f);
}

}  // namespace

void KeyPainter::Clear() {
  pixels_.assign(kKeyboardWidth * kKeyboardHeight, std::bit_cast<efi::BltPixel>(kPanelColor));
}

void KeyPainter::PaintKey(const KeyCap& key, KeyLook look, std::u16string_view legend) {
  for (int y = key.y; y < key.y + key.height; ++y) {
    std::ranges::fill(Row(y).subspan(key.x, key.width), std::bit_cast<efi::BltPixel>(kPanelColor));
  }
  const KeyColors colors = ColorsOf(look);
  FillRoundedKey(key, 0, colors.border);
  FillRoundedKey(key, 1, colors.face);
  DrawLegend(key, legend, colors.legend);
}

void KeyPainter::Blend(int x, int y, uint32_t color, int coverage) {
  if (coverage == 0 || x < 0 || x >= kKeyboardWidth || y < 0 || y >= kKeyboardHeight) return;
  const auto over = std::bit_cast<efi::BltPixel>(color);
  const auto mix = [coverage](uint8_t below, uint8_t above) {
    return static_cast<uint8_t>(below + (above - below) * coverage / kFullCoverage);
  };
  efi::BltPixel& pixel = Row(y)[x];
  pixel = {mix(pixel.blue, over.blue), mix(pixel.green, over.green), mix(pixel.red, over.red)};
}

void KeyPainter::FillRoundedKey(const KeyCap& key, int inset, uint32_t color) {
  const int width = key.width - 2 * inset;
  const int height = key.height - 2 * inset;
  const int radius = kCornerRadius - inset;
  for (int y = 0; y < height; ++y) {
    const float dy = IntoCorner(y, height, radius);
    for (int x = 0; x < width; ++x) {
      const float dx = dy > 0 ? IntoCorner(x, width, radius) : 0;
      const float inside =
          dx > 0 ? std::clamp(radius + 0.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f) : 1;
      Blend(key.x + inset + x, key.y + inset + y, color, static_cast<int>(inside * kFullCoverage));
    }
  }
}

void KeyPainter::DrawLegend(const KeyCap& key, std::u16string_view legend, uint32_t color) {
  int width = 0;
  for (const char16_t character : legend) width += GlyphOf(character).advance;

  int left = key.x + (key.width - width) / 2 - Glyph::kLeftBearing;
  const int top = key.y + (key.height - Glyph::kHeight) / 2;
  for (const char16_t character : legend) {
    const Glyph glyph = GlyphOf(character);
    for (int y = 0; y < Glyph::kHeight; ++y) {
      for (int x = 0; x < Glyph::kWidth; ++x) Blend(left + x, top + y, color, glyph.coverage[y][x]);
    }
    left += glyph.advance;
  }
}
