// Stands in until this module is written.
#include "frontend/dialogs/selection_popup.h"

Status EFIAPI ShowPopupMenu(efi::HiiHandle, uint16_t, uint16_t, MenuItem*, uint16_t, uint16_t*) {
  return Status::Unsupported;
}

void BindPopupToItem(const ItemRecord*) {}
