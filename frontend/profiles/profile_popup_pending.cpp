// Stands in until this module is written.
#include "frontend/profiles/profile_popup.h"

bool ScanProfileVolumes() {
  return false;
}

Ref<PageItem> InitProfilePopup(ProfileRoutine) {
  return nullptr;
}
