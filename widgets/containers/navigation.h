// What the containers share in moving the focus among their children and in relaying messages.
#pragma once

#include <optional>

#include "gfx/view/view.h"

// The delegate of `view`, which may be null, when it carries the tag of T.
template <typename T>
T* DelegateAs(const CView* view) {
  return view && view->GetDelegate() ? view->GetDelegate()->As<T>() : nullptr;
}

enum class Direction { Backward, Forward };

// Left and Up lead backward, Right and Down forward; other keys and messages have no direction.
std::optional<Direction> ArrowDirection(ControlAction action);
std::optional<Direction> ArrowDirection(ViewMessage message);
// The key that a navigation message stands for, or None.
ControlAction KeyOfMessage(ViewMessage message);

// The nearest focusable view beyond the container's current child, without wrapping around.
CView* FindNeighbor(const CView& container, Direction direction);
// Where a search continues after it ran off the end: the first, or going backward the last,
// focusable view among the current child and its siblings.
CView* FindWrapped(const CView& container, Direction direction);

// These return whether there was a view to focus.
bool MoveFocusTo(CView* view);
bool FocusNeighborOrWrap(const CView& container, Direction direction);

// Handles FocusGained: records through which child it came, and passes it on as the container's.
void RelayFocusGained(CView& container);
// Handles DropDownClosing: puts the container back among its siblings, and asks the next container
// up to do the same. Does nothing when no layout orders the siblings.
void RestoreSiblingOrder(CView& container);
