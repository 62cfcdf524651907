// The dialog that asks for one line of text.
#pragma once

#include <cstddef>

#include "platform/uefi/types.h"

// `buffer` has room for `max_length` characters and a terminator. Cancel leaves it unchanged.
Status RunTextInputDialog(efi::HiiHandle package, uint16_t title, uint16_t prompt, char16_t* buffer,
                          size_t max_length);
