// Questions that their driver refreshes by signalling an event group.
#pragma once

#include "engine/base/records.h"

// Does nothing for a control without a refresh group.
void CreateRefreshEvent(const ControlRecord& control);
void CloseRefreshEvents();
// Closes only the events of controls that are no longer live.
void CloseStaleRefreshEvents();

bool RefreshPending();
// Re-reads the questions whose group was signalled and calls their drivers back.
void RunPendingRefreshes();
