// The keys of the on-screen keyboard: their picture, and what the pointer does to them.
#pragma once

#include <optional>
#include <utility>

#include "board/keyboard/key_painter.h"
#include "platform/protocols/on_screen_keyboard.h"
#include "platform/uefi/console.h"

class KeyPanel {
 public:
  void SetLayout(KeyboardLayout layout);
  void Reset();
  // Null for a pointer that is elsewhere. Returns the key that was typed, if any.
  std::optional<efi::InputKey> Track(const KeyCap* under_pointer, bool button_down);
  const KeyCap* KeyAt(int x, int y) const;

  std::span<efi::BltPixel> Picture() { return painter_.Pixels(); }
  // Whether the picture has changed since the last call.
  bool TakeChange() { return std::exchange(changed_, false); }

 private:
  std::optional<efi::InputKey> Strike(const KeyCap& key);
  KeyLook LookOf(const KeyCap& key) const;
  void Paint(const KeyCap* key);
  void PaintAll();

  KeyPainter painter_;
  std::vector<KeyCap> keys_ = TextKeys();
  const KeyCap* hovered_ = nullptr;
  const KeyCap* pressed_ = nullptr;
  bool numeric_ = false;
  bool button_down_ = false;
  bool shift_ = false;
  bool caps_lock_ = false;
  bool changed_ = false;
};
