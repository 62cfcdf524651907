// Paints the picture of the on-screen keyboard.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "board/keyboard/key_layout.h"
#include "platform/uefi/graphics_output.h"

enum class KeyLook { Character, Function, Hovered, Lit };

class KeyPainter {
 public:
  KeyPainter() { Clear(); }

  void Clear();
  void PaintKey(const KeyCap& key, KeyLook look, std::u16string_view legend);

  // Packed rows of kKeyboardWidth pixels.
  std::span<efi::BltPixel> Pixels() { return pixels_; }

 private:
  std::span<efi::BltPixel> Row(int y) {
    return Pixels().subspan(y * kKeyboardWidth, kKeyboardWidth);
  }
  void Blend(int x, int y, uint32_t color, int coverage);
  void FillRoundedKey(const KeyCap& key, int inset, uint32_t color);
  void DrawLegend(const KeyCap& key, std::u16string_view legend, uint32_t color);

  std::vector<efi::BltPixel> pixels_;
};
