// A flag in the board's extended CMOS bank, which setup clears before it resets the machine.
#pragma once

void ClearExtendedCmosFlag();
