// Seam: defined by frontend/advanced, frontend/favorites and frontend/iko.
// What the forms need of the pages built on them: Advanced Mode's frame, the favourites' tab and
// Iko Mode. Those pages define these.
#pragma once

#include "frontend/items/page_item.h"

// The parts of the frame that are filled or changed after it is built.
enum class FramePart { TabBar, FormHolder, HelpLine };
// Null while there is no such page.
PageItem* FindFramePart(FramePart part);

// The tab's handler. It leads to the form last shown under the tab, unless the list has changed.
void ShowFavoriteTab(ItemRecord& tab);

void ShowIkoModePage();
// Applies what was chosen here, and shows Advanced Mode.
void LeaveIkoModePage();
// Has the small chart follow the CPU fan's curve.
void RefreshIkoFanChart();
