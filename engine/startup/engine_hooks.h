// The hook members for the engine's start, for setup's pages, for saving and for the reset.
#pragma once

#include "engine/base/value_cache.h"

struct MessageRecord;

// Sets up the POST message area and takes the operating system's request for setup.
void OnEngineStart();
// Moves the pages that graphical setup shows by itself out of the tree of forms.
void AdjustSetupPages();
void LoadDefaultsHandler(const ValueCache& defaults, const MessageRecord* confirmation);
void CountSetupUpdates();

void ClearExtendedCmosFlag();
// Makes password-protected drives lock again at the reset that follows.
void DisableSataSettingsPreservation();
