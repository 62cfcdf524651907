// The boxes that the model and the value caches show. They go through the POST-screen protocol, so
// they are graphical while graphical setup runs.
#pragma once

#include <string>

#include "engine/base/message_record.h"

// Asks with "Yes" and "No".
bool Confirm(const MessageRecord& question);
void ShowNotice(const std::u16string& title, const std::u16string& text);
// For a limit that a form set exceeds.
void ShowUnrecoverableError(const char16_t* text);
