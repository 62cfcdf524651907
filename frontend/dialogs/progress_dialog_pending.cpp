// Stands in until this module is written.
#include "frontend/dialogs/progress_dialog.h"

Status EFIAPI ShowProgress(ProgressBoxOperation, const char16_t*, const char16_t*, const char16_t*,
                           uint64_t, void**, HotKeyRecord*) {
  return Status::Unsupported;
}
