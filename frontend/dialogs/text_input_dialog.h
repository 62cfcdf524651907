// The dialog that asks for one line of text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/uefi/types.h"

// Waits for the user, then shows the current page. Nothing after "Cancel" or Esc. Like every
// dialog with a loop of its own, it also ends the modal loop around it.
std::optional<std::u16string> AskForText(std::u16string_view title, std::u16string_view prompt,
                                         std::u16string_view initial_text, size_t max_length);

// The same for other drivers; a null package gives setup's own title and prompt. `buffer` has room
// for `max_length` characters and a terminator. Cancel leaves it unchanged.
Status RunTextInputDialog(efi::HiiHandle package, uint16_t title, uint16_t prompt, char16_t* buffer,
                          size_t max_length);
