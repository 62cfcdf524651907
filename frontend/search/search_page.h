// The search over the prompts of the main form set.
#pragma once

void OpenSearchPage();
