// Stands in until this module is written.
#include "frontend/board/system_info.h"

void InitSystemInfo() {}

void SnapshotOcSettings() {}
