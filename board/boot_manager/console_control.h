// The board's Console Control. OVMF's console draws its text into the graphics mode, so there is
// nothing to switch and the mode is only remembered.
#pragma once

void InstallConsoleControl();
