// Where the keys of the on-screen keyboard lie and what they stand for.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

inline constexpr int kKeyboardWidth = 600;
inline constexpr int kKeyboardHeight = 165;

enum class KeyAction : uint8_t { Type, Escape, Shift, CapsLock };

struct KeyCap {
  KeyAction action = KeyAction::Type;
  char16_t plain = 0;
  char16_t shifted = 0;
  std::u16string_view name;  // shown in place of the character
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Contains(int point_x, int point_y) const {
    return point_x >= x && point_x < x + width && point_y >= y && point_y < y + height;
  }
  char16_t Character(bool shift, bool caps_lock) const {
    const bool letter = plain >= u'a' && plain <= u'z';
    return shift != (letter && caps_lock) ? shifted : plain;
  }
};

std::vector<KeyCap> TextKeys();
std::vector<KeyCap> NumericKeys();
