// The popup that switches setup's language.
#pragma once

void ShowLanguagePopup();
