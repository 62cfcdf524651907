// Why the machine started, as the first phase of the firmware recorded it.
#pragma once

#include <cstdint>

enum class BootMode : uint32_t { FullConfiguration = 0x00, FlashUpdate = 0x12, Recovery = 0x20 };

// From the hand-off record of the HOB list; FullConfiguration when there is none.
BootMode GetBootMode();
