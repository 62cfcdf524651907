#include "engine/health/driver_health.h"

std::optional<std::u16string> GetDriverHealthEntryText(uint16_t) {
  return std::nullopt;
}
Status UpdateHealthControllerCount(uint16_t) {
  return Status::Unsupported;
}
std::optional<std::u16string> GetControllerHealthText(uint16_t) {
  return std::nullopt;
}
void RunDriverHealthOperation(ControlRecord&, uint16_t) {}
Status RepairBootDeviceController(const DevicePath&) {
  return Status::Unsupported;
}
