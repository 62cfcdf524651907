// The Advanced Mode page: a header with the clock and the toolbar, a tab for each top-level form,
// the form area with its help line, the hardware monitor and the bottom bar.
#pragma once

#include "frontend/forms/mode_pages.h"

// Builds Pages().advanced.
void BuildAdvancedModePage();

// Switches between Advanced Mode and Iko Mode; does nothing on any other page.
void OnF7Key();
