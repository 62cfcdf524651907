// Turning the choice for one slot of an order into a whole new order, in which no option stands
// twice and the disabled ones come last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/base/bytes.h"

struct ControlRecord;

// Each gives the variable's new bytes, or nothing when `offset` is no slot of the order.
std::optional<Bytes> SetBootOrderSlot(size_t offset, uint16_t value);
std::optional<Bytes> SetDriverOrderSlot(size_t offset, uint16_t value);
// For the devices of CurrentLegacyGroup.
std::optional<Bytes> SetLegacyOrderSlot(size_t offset, uint16_t value);

// The entry that the control's legacy device would change places with; its own at either end.
std::optional<uint16_t> GetAdjacentLegacyOrderValue(const ControlRecord& control,
                                                    bool towards_first);
