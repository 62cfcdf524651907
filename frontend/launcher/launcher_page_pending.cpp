// Stands in until this module is written.
#include "frontend/launcher/launcher_page.h"

void BuildLauncherPage() {}

Status SaveLauncherOrder() {
  return Status::Success;
}
