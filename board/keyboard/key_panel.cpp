#include "board/keyboard/key_panel.h"

#include <algorithm>

void KeyPanel::SetLayout(KeyboardLayout layout) {
  const bool numeric = layout == KeyboardLayout::Numeric;
  if (std::exchange(numeric_, numeric) == numeric) return;
  keys_ = numeric ? NumericKeys() : TextKeys();
  Reset();
}

void KeyPanel::Reset() {
  hovered_ = nullptr;
  pressed_ = nullptr;
  shift_ = false;
  painter_.Clear();
  PaintAll();
}

const KeyCap* KeyPanel::KeyAt(int x, int y) const {
  const auto key =
      std::ranges::find_if(keys_, [&](const KeyCap& cap) { return cap.Contains(x, y); });
  return key == keys_.end() ? nullptr : &*key;
}

// A key acts on the release: Enter takes the keyboard away, and a button that was still held would
// then press whatever lay beneath.
std::optional<efi::InputKey> KeyPanel::Track(const KeyCap* under_pointer, bool button_down) {
  const bool was_down = std::exchange(button_down_, button_down);
  if (under_pointer == hovered_ && button_down == was_down) return std::nullopt;

  const KeyCap* struck = !button_down && pressed_ == under_pointer ? pressed_ : nullptr;
  if (button_down != was_down) pressed_ = button_down ? under_pointer : nullptr;
  Paint(std::exchange(hovered_, under_pointer));
  Paint(hovered_);
  return struck ? Strike(*struck) : std::nullopt;
}

std::optional<efi::InputKey> KeyPanel::Strike(const KeyCap& key) {
  if (key.action == KeyAction::Escape) return efi::InputKey{.scan_code = efi::kScanEsc};
  if (key.action == KeyAction::Type) {
    const char16_t character = key.Character(shift_, caps_lock_);
    if (std::exchange(shift_, false)) PaintAll();
    return efi::InputKey{.character = character};
  }
  bool& modifier = key.action == KeyAction::Shift ? shift_ : caps_lock_;
  modifier = !modifier;
  PaintAll();
  return std::nullopt;
}

KeyLook KeyPanel::LookOf(const KeyCap& key) const {
  const bool latched = (key.action == KeyAction::Shift && shift_) ||
                       (key.action == KeyAction::CapsLock && caps_lock_);
  if (latched || (&key == pressed_ && &key == hovered_)) return KeyLook::Lit;
  if (&key == hovered_) return KeyLook::Hovered;
  return key.name.empty() ? KeyLook::Character : KeyLook::Function;
}

void KeyPanel::Paint(const KeyCap* key) {
  if (!key) return;
  const char16_t character = key->Character(shift_, caps_lock_);
  painter_.PaintKey(*key, LookOf(*key),
                    key->name.empty() ? std::u16string_view(&character, 1) : key->name);
  changed_ = true;
}

void KeyPanel::PaintAll() {
  for (const KeyCap& key : keys_) Paint(&key);
}
