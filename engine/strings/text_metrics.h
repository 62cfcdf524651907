// How much room a text takes in the firmware's font.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr size_t kGlyphWidth = 8;
inline constexpr size_t kGlyphHeight = 19;

// The number of text columns times kGlyphHeight.
size_t GetStringDisplayWidth(std::u16string_view text);

inline size_t GetStringColumns(std::u16string_view text) {
  return GetStringDisplayWidth(text) / kGlyphHeight;
}

// Drops the remembered glyph widths.
void FreeGlyphWidths();
