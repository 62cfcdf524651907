// The dialog that shows how far a long job has come.
#pragma once

#include "platform/protocols/post_screen.h"

// The POST-screen protocol's progress box while setup runs.
Status EFIAPI ShowProgress(ProgressBoxOperation operation, const char16_t* title,
                           const char16_t* text, const char16_t* footer, uint64_t percent,
                           void** box, HotKeyRecord* pressed);
