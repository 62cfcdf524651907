// Gives items their widgets and keeps those in step with the records. Nothing is pushed to a widget
// at once: raise the item's dirty level, and ProcessItemUpdates or ShowPage applies it.
#pragma once

#include "frontend/items/page_item.h"

// Null for a type that names no class.
CView* CreateWidgetForItem(PageItem& item, CView* parent);

// Creates and binds the widgets that the subtree lacks. They get their values at the next
// ProcessItemUpdates. Nothing happens while the item's parent has no widget.
void CreateItemWidgets(PageItem& item);
void DestroyItemWidgets(PageItem& item);

// Applies and clears the dirty levels of the subtree. Items without a widget are passed over.
void ProcessItemUpdates(PageItem& item);

// Has everything in the subtree read again that a change of values or language may affect.
void InvalidateItemTree(PageItem& item);
// InvalidateItemTree, then ProcessItemUpdates.
void RefreshItemTree(PageItem& item);
// The option lists of the subtree's one-of cells.
void InvalidateNumericItems(PageItem& item);
// The ranges of the subtree's edit cells, and their rows.
void InvalidateEditRows(PageItem& item);

// Gives the keyboard focus to the item's widget.
void FocusItem(PageItem& item);
