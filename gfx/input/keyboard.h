// Reads keys from the console: through the key-code protocol, else through Simple Text Input Ex.
#pragma once

#include <optional>

#include "platform/base/keys.h"
#include "platform/protocols/key_code_input.h"
#include "platform/uefi/console.h"

class Keyboard {
 public:
  Keyboard();

  // With the key-code protocol, the keys that wait behind the first are dropped.
  std::optional<KeyRecord> ReadKey();
  bool HasKeyCodeProtocol() const { return key_codes_ != nullptr; }

 private:
  std::optional<KeyRecord> ReadKeyCode();
  std::optional<KeyRecord> ReadTextInput();

  KeyCodeInputProtocol* key_codes_ = nullptr;
  efi::SimpleTextInputEx* text_input_ = nullptr;
};
