// Seam: defined by frontend/setup.
// Entering setup proper: the model, the values and the pages that show them.
#pragma once

#include "platform/uefi/status.h"

// Opens Advanced Mode or Iko Mode; the first call of a run builds the model and the pages. After an
// error nothing of them is left.
Status EnterSetup();
// Whether the model and its pages exist. False outside a run.
bool IsSetupEntered();
// Applies the form sets that drivers have installed, updated or removed since the last call.
void ApplyPackageChanges();

// Hides the on-screen keyboard and drops a language that was chosen but not saved.
void RestoreFrontEndState();
// After a save: the present language is the one that a discard returns to.
void KeepCurrentLanguage();

// Whether the board wants the maker's logo left off the pages.
bool BoardHidesLogo();
