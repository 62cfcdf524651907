// Stands in until this module is written.
#include "frontend/launcher/boot_pages.h"

void BuildBootPage() {}

void BuildBbsMenuPage() {}

void OnF8Key() {}
