// The Advanced Mode page: its frame, tabs, toolbar and hardware monitor.
#pragma once

#include <cstdint>

// Builds Pages().advanced.
void BuildAdvancedModePage();
// Focuses the tab under which the page stands, without a slide.
void FocusFormTab(uint16_t page_number);
void OnF7Key();
