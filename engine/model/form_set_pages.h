// Adding the pages of a parsed form set to the model.
#pragma once

#include "engine/base/model.h"

// A form that was removed earlier gets its page number back. Aborted for a form set that setup
// does not show. Call LinkPages when all form sets are in.
Status ParseFormSet(FormSetEntry& form_set);

// Adds a link to the root page.
void AddRootLink(ControlRecord link);

// Writes "DynamicPageCount": how many form sets are shown under the attach parent.
void PublishDynamicPageCount();
