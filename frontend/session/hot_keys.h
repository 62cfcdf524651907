// Seam: defined by frontend/setup.
// The function keys, and the actions that a form's special controls name by number.
#pragma once

#include <cstdint>

#include "platform/base/keys.h"

// Runs the handler of a key pressed without modifiers. Each handler tests the page it is on.
void DispatchHotKey(KeyRecord key);

// The key list.
void OnF1Key();
// The change review.
void OnF10Key();
void OnEscKey();

// Does nothing for a code that names no action.
void RunActionEntry(uint16_t code);
