// What an object reports to whoever watches it.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <variant>

#include "platform/base/bytes.h"

// A popup was left with Esc.
struct PopupAbandoned {};

// A popup was confirmed; `selection` is its button or list item, if it has any.
struct PopupResult {
  uint16_t selection = 0;
};

// A question got a new value. The bytes live only as long as the call.
struct ValueNotice {
  uint32_t variable_index = 0;
  uint32_t offset = 0;
  ByteView value;
};

// A password question got a new password, which is in the clear.
struct PasswordNotice {
  std::u16string_view password;
  bool* accepted;  // The receiver clears it when it cannot set the password.
};

// A link was followed.
struct SubmenuNotice {
  uint16_t page = 0;
  uint16_t question_id = 0;  // The question to focus there; 0 for none.
};

// A page tab was chosen.
struct TabNotice {
  uint16_t page = 0;
};

// The empty alternative says only that the object was activated.
using Notice = std::variant<std::monostate, PopupAbandoned, PopupResult, ValueNotice,
                            PasswordNotice, SubmenuNotice, TabNotice>;
using Notifier = std::function<void(const Notice&)>;
