#include "engine/strings/text_metrics.h"

#include "engine/strings/hii_strings.h"
#include "platform/base/pool.h"
#include "platform/uefi/hii.h"

namespace {

constexpr size_t kCharacterCount = 0x10000;

// Nothing when the font cannot be asked.
std::optional<uint8_t> GlyphWidth(char16_t character) {
  HiiServices& hii = Hii();
  hii.glyph_widths.resize(kCharacterCount);
  uint8_t& width = hii.glyph_widths[character];
  if (width != 0) return width;

  LocateHiiProtocols();
  efi::ImageOutput* glyph = nullptr;
  if (!hii.font || IsError(hii.font->GetGlyph(hii.font, character, nullptr, &glyph, nullptr))) {
    return std::nullopt;
  }
  // A character that the font lacks takes the room of a blank.
  if (!glyph) return character == u' ' ? std::nullopt : GlyphWidth(u' ');
  width = static_cast<uint8_t>(glyph->width);
  FreePoolAndClear(glyph->bitmap);
  FreePoolAndClear(glyph);
  return width;
}

}  // namespace

size_t GetStringDisplayWidth(std::u16string_view text) {
  size_t pixels = 0;
  for (const char16_t character : text) {
    const auto width = GlyphWidth(character);
    if (!width) break;
    pixels += *width;
  }
  return pixels / kGlyphWidth * kGlyphHeight;
}

void FreeGlyphWidths() {
  Hii().glyph_widths = std::vector<uint8_t>();
}
