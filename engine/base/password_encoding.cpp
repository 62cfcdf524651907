#include "engine/base/password_encoding.h"

#include <algorithm>

#include "engine/base/engine_state.h"
#include "engine/base/hooks.h"

void EncodePasswordDefault(std::span<char16_t> password) {
  UpcaseAsciiLetters(password);
  char16_t key = 0;
  for (char16_t& character : password) {
    key += Engine().password_multiplier;
    character ^= key;
  }
}

Bytes EncodePassword(std::u16string_view password, size_t size) {
  Bytes encoded(size);
  password = password.substr(0, password.find(u'\0'));
  if (password.empty()) return encoded;

  std::vector<char16_t> buffer(size / sizeof(char16_t));
  std::copy_n(password.begin(), std::min(password.size(), buffer.size()), buffer.begin());
  RunPasswordTransformHook(buffer);
  CopyPadded(encoded, ElementBytes(buffer));
  Wipe({reinterpret_cast<uint8_t*>(buffer.data()), buffer.size() * sizeof(char16_t)});
  return encoded;
}
