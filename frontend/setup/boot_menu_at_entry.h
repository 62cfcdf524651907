// The boot menu that comes before setup when the user pressed its key during POST.
#pragma once

// Boots what the user chooses. Returns when that was setup, or when nothing would boot.
void ShowBootMenuAtEntry();
