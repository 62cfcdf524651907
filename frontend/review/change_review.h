// The two popups that list changes: those about to be saved, and those of the last save.
#pragma once

// Its "Ok" saves, and ends setup with a reset.
void ShowChangeReview();
void OnLastModifiedButton();
