// Seam: defined by textui/application.
// Questions that a control may ask about the page on show.
#pragma once

#include "engine/base/records.h"

class BaseControl;

// The control of the current page that shows this question, or null.
BaseControl* FindControlByQuestion(ControlType type, efi::HiiHandle handle, uint16_t question_id);

// Whether the user is typing into a control of the current page, or has its popup open.
bool IsCurrentPageEditing();
