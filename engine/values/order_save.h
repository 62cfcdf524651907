// Saving the three orders, whose cached form differs from the stored one. Until every option has
// been discovered they are left as stored.
#pragma once

#include "platform/uefi/types.h"

// These also write the options' active bits, and remove the options that were deleted.
Status SaveBootOrder();
Status SaveDriverOrder();
// Follows the stored boot order, so it comes after SaveBootOrder.
Status SaveLegacyDevOrder();
