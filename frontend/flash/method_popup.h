// The popup that asks whether the update comes from a drive or from the internet.
#pragma once

void ShowFlashMethodPopup();
