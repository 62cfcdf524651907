// The steps of an update as the user sees them on the Iko Flash page, wherever the image came from.
#pragma once

#include "frontend/update/flash_driver.h"

// Starts the image's driver and has it check the image. A refusal is explained in a message box.
std::optional<FirmwareInfo> PrepareFirmwareImage(ByteView image);
// The lines that tell the user which image is about to be written.
std::u16string DescribeFirmware(const FirmwareInfo& info);
// Writes a prepared image and resets the machine. It returns only after a failure, which it has
// reported.
void FlashAndReset(ByteView image);

// Writes the capsule that the firmware was handed, without a question.
void FlashFromCapsule();

// A cold reset, after which nothing of this boot runs on even if the reset fails.
[[noreturn]] void ResetMachineForGood();
