// Stands in until this module is written.
#include "frontend/launcher/boot_menu.h"
#include "frontend/launcher/boot_pages.h"

void BuildBootPage() {}

void BuildBbsMenuPage() {}

void OnF8Key() {}

void OnBootMenuButton() {}

BootClass ClassifyBootOption(uint16_t) {
  return BootClass::Disk;
}
