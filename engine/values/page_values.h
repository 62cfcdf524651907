// Saving or discarding the values of one page, and of every page that its links lead to, at a
// driver's request. The language and the three orders are left to a full save or discard.
#pragma once

#include <cstdint>

#include "platform/uefi/types.h"

// Returns the first failure after it has written the rest.
Status SubmitPageValues(uint16_t page);
Status DiscardPageValues(uint16_t page);
