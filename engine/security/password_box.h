// The text-mode box in which passwords are typed during POST. A display delegate replaces it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/uefi/types.h"

struct PasswordField {
  size_t column = 0;
  size_t row = 0;
};

// `title` is a token of the engine's package, or kNoToken. Returns where the input field is.
PasswordField DrawPasswordBox(uint16_t title, size_t width);

// Reads up to buffer.size() - 1 characters and zeroes the rest. Esc gives Status::Aborted.
Status ReadPasswordInput(std::span<char16_t> buffer, PasswordField field);

// Shows a message in place of the input field.
void ShowPasswordMessage(size_t width, uint16_t message, PasswordField field, bool wait_for_enter);
