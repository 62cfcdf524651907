// Building the setup data model from the built-in data and the installed form sets.
#pragma once

#include "platform/uefi/types.h"

// Frees an earlier model first. While SendForm runs, only its form sets are taken.
Status BuildSetupModel();
// Returns to the built-in data. Empties the package queue and closes the refresh events.
void FreeSetupModel();

// Gives the engine's setup variable its full size on a first boot. Leaves the model built.
Status InitEngineSetupVariable();
