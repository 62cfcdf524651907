// Stands in until this module is written.
#include "frontend/dialogs/text_input_dialog.h"

Status RunTextInputDialog(efi::HiiHandle, uint16_t, uint16_t, char16_t*, size_t) {
  return Status::Unsupported;
}

std::optional<std::u16string> AskForText(std::u16string_view, std::u16string_view,
                                         std::u16string_view, size_t) {
  return std::nullopt;
}
