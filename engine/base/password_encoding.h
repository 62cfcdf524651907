// The form in which the engine's passwords are stored.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/base/text.h"

// The default password transform. It upper-cases first, so letter case never matters.
void EncodePasswordDefault(std::span<char16_t> password);

// The `size` bytes to store for a password. An empty password gives all zeros: no password.
Bytes EncodePassword(std::u16string_view password, size_t size);
