// Seam: defined by frontend/setup.
// The ways out of a form: Esc, and what the form's own driver asks for.
#pragma once

#include "engine/model/front_end_pages.h"

// Goes back one form, or offers to quit from a top-level one.
void EscapeFromForm();
// The same at a driver's request, which knows nothing of the favourites.
void LeaveCurrentForm();

Status HandleBrowserActionRequest(BrowserActionRequest request);
