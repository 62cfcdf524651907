// The board's flash driver. It checks an image and records its version in a variable; it never
// touches the machine's real flash.
#pragma once

#include "platform/uefi/status.h"

Status InstallFlashDriver();
