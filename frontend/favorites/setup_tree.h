// The tree of a form's questions, with those of its sub-forms nested under their links.
#pragma once

#include "frontend/items/page_item.h"

// Replaces the nodes of `list`, each a TreeItem with this handler, and has its widgets made anew.
void BuildSetupTree(PageItem& list, const PageRecord& page, ItemHandler handler);
