// Where graphical setup shows the main form set's pages, which it places itself.
#pragma once

// Hangs the main forms from the root page, and takes the pages that setup shows by itself out of
// the tree of forms.
void AdjustSetupPages();
