// The date and time that the items of types Year to Second show and edit.
#pragma once

#include <cstdint>

#include "frontend/items/item_record.h"
#include "platform/uefi/types.h"

efi::Time& EditedDate();

constexpr bool IsDateField(ItemType type) {
  return type >= ItemType::Year && type <= ItemType::Second;
}

struct FieldRange {
  uint16_t minimum;
  uint16_t maximum;
};

// What the field's edit box accepts.
FieldRange DateFieldRange(const efi::Time& date, ItemType field);
uint16_t ReadDateField(const efi::Time& date, ItemType field);
// Brings the value within the field's limits, and the day within the month.
void StoreDateField(efi::Time& date, ItemType field, uint64_t value);
