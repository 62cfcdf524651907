// Changing a copy of a control. The copy gets opcodes of its own, so the model is not affected.
// Its handle, value_offset and dest_page are plain fields and can just be set.
#pragma once

#include <cstdint>

#include "engine/base/records.h"

// The copy of a repeated control for one element: its special parameter is `element`.
ControlRecord CopyControlForElement(const ControlRecord& control, uint16_t element);

// Set the token in the record and in its opcode.
void SetControlPrompt(ControlRecord& copy, uint16_t token);
void SetControlHelp(ControlRecord& copy, uint16_t token);

// Puts `scope`, which must not hold the closing END, in place of the question's scope.
void ReplaceQuestionScope(ControlRecord& copy, ByteView scope);
