// Stands in until this module is written.
#include "frontend/board/system_info.h"

void InitSystemInfo() {}

void SnapshotOcSettings() {}

std::optional<std::u16string> GetDashboardText(DashboardItem) {
  return std::nullopt;
}

bool IsPageAnimationOn() {
  return true;
}
