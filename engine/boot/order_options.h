// The options of the copies of the boot, driver and legacy order questions, made from the load
// options that the running system has.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/records.h"

// The values are option numbers; the last option, "Disabled", has the list's marker.
void BuildBootOrderOptions(ControlRecord& copy, uint16_t default_position);
void BuildDriverOrderOptions(ControlRecord& copy, uint16_t default_position);
// For the devices of CurrentLegacyGroup. Set value_offset to twice the slot first: it is moved to
// the group's entries.
void BuildLegacyOrderOptions(ControlRecord& copy, uint16_t default_position);

// A token in `package` for the name of the option at this position of its list.
uint16_t GetBootOptionToken(efi::HiiHandle package, size_t position);
uint16_t GetDriverOptionToken(efi::HiiHandle package, size_t position);
