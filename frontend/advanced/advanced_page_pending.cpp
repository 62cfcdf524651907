// Stands in until this module is written.
#include "frontend/advanced/advanced_page.h"

void BuildAdvancedModePage() {}

void FocusFormTab(uint16_t) {}

void OnF7Key() {}
