#include "gfx/input/keyboard.h"

#include "platform/base/firmware.h"
#include "platform/base/protocols.h"

Keyboard::Keyboard() {
  const efi::Handle console = SystemTable().console_in_handle;
  key_codes_ = HandleProtocol<KeyCodeInputProtocol>(console);
  if (!key_codes_) text_input_ = HandleProtocol<efi::SimpleTextInputEx>(console);
}

std::optional<KeyRecord> Keyboard::ReadKey() {
  if (!key_codes_) return ReadTextInput();

  // Painting is slower than a held key repeats; without this the focus would run on afterwards.
  constexpr int kMaxDroppedKeys = 256;
  const std::optional<KeyRecord> key = ReadKeyCode();
  for (int dropped = 0; key && dropped < kMaxDroppedKeys && ReadKeyCode();) ++dropped;
  return key;
}

std::optional<KeyRecord> Keyboard::ReadKeyCode() {
  KeyRecord key;
  if (IsError(key_codes_->ReadKey(key_codes_, &key))) return std::nullopt;
  const bool modifier_only =
      (key.toggle_state & efi::kKeyStateExposed) && key.scan_code == 0 && key.character == 0;
  if (modifier_only) return std::nullopt;
  return key;
}

std::optional<KeyRecord> Keyboard::ReadTextInput() {
  efi::KeyData key{};
  if (!text_input_ || IsError(text_input_->ReadKeyStrokeEx(text_input_, &key))) return std::nullopt;
  return ToKeyRecord(key);
}
