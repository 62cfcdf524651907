// The Advanced Mode page: a header with the clock and the toolbar, a tab for each top-level form,
// the form area with its help line, the hardware monitor and the bottom bar.
#pragma once

#include "frontend/items/page_item.h"

// The parts of the frame that are filled or changed after it is built.
enum class FramePart { TabBar, FormHolder, HelpLine };

// Builds Pages().advanced.
void BuildAdvancedModePage();
// Null while there is no such page.
PageItem* FindFramePart(FramePart part);

// Switches between Advanced Mode and Iko Mode; does nothing on any other page.
void OnF7Key();
