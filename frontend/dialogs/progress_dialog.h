// The dialog that shows how far a long job has come.
#pragma once

#include "platform/protocols/post_screen.h"

// Once in a run, before anyone can call ShowProgress.
void BuildProgressDialog();

// The POST-screen protocol's progress box while setup runs. Each call draws once and returns. A
// call from a notification that may have interrupted the loop leaves the drawing to its next pass.
Status EFIAPI ShowProgress(ProgressBoxOperation operation, const char16_t* title,
                           const char16_t* text, const char16_t* footer, uint64_t percent,
                           void** box, HotKeyRecord* pressed);
