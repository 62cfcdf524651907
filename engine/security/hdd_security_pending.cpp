#include "engine/security/hdd_security.h"

bool WatchHddSecurity() {
  return false;
}
void FreezeHddSecurity() {}
void UpdateHddSecurityStatus(std::span<uint8_t>, uint16_t) {}
void RefreshHddSecurityStatus() {}
uint16_t UpdateIdeSecDevVariable(uint16_t) {
  return 0;
}
Status UnlockHddPassword(const ControlRecord&, std::optional<std::u16string_view>, bool) {
  return Status::Unsupported;
}
Status SetHddPassword(const ControlRecord&, std::u16string_view) {
  return Status::Unsupported;
}
