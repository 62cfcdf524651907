// The popup that switches setup's language. A choice is stored at once.
#pragma once

struct PageItem;

void ShowLanguagePopup(const PageItem& button);
