// The items of the boot menus: one for each option, but one for each device of a legacy option.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/boot/boot_options.h"

enum class BootMenuOrder : uint8_t {
  Discovery,  // As the options were found.
  Setup,      // As setup shows them now: the enabled ones first.
};

enum class BootValues : uint8_t {
  Stored,
  Setup,  // With the changes that are not saved yet.
};

struct BootMenuItem {
  BootOption* option;
  size_t legacy_position;  // Among the option's legacy devices.
};

uint16_t CountBootMenuItems();
std::optional<BootMenuItem> FindBootMenuItem(size_t item, BootMenuOrder order);

std::u16string GetBootOptionName(const BootOption& option);
// Nothing for an item that does not exist or is to be hidden.
std::optional<std::u16string> GetBootMenuItemName(size_t item, BootMenuOrder order);

bool IsBootMenuItemDisabled(size_t item, BootMenuOrder order, BootValues values);
bool IsBootOptionDisabled(const BootOption& option, BootValues values);
bool IsLegacyDeviceDisabled(const BootOption& option, size_t position, BootValues values);
