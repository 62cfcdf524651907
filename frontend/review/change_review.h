// The list of changes that the user confirms before a save and reset.
#pragma once

void ShowChangeReview();
