// Hands firmware volumes to the firmware's own driver dispatcher.
#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

// The bytes must be aligned to 8 and stay for good. Returns the volume's handle, or null.
efi::Handle AddFirmwareVolume(ByteView volume);

// Starts the drivers whose dependencies are met.
void DispatchDrivers();
