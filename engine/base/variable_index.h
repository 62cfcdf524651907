// The variables that the built-in setup data places at fixed indexes of the variable list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/protocols/engine_variables.h"

struct VariableIndex {
  enum : uint32_t {
    Setup = 0,
    Language = 1,
    BootTimeout = 2,
    UserDefaults = 3,
    FormTable = 4,
    EngineSetup = 5,
    DriveSecurity = 6,
    BootOrder = 7,
    LegacyDevOrder = 8,
    DeleteBootOption = 9,
    AddBootOption = 10,
    BootOptionCount = 11,
    BootMenuItemCount = 12,
    LegacyDeviceCount = 15,
    DynamicPageCount = 18,
    DriverOptionCount = 22,
    DriverOrder = 23,
    AddDriverOption = 24,
    DeleteDriverOption = 25,
  };
};

// The engine's setup variable: the user's password, the administrator's, and the logo mode.
inline constexpr size_t kEnginePasswordsSize = offsetof(EngineSetup, logo_mode);
inline constexpr size_t kEngineSetupSize = sizeof(EngineSetup);

// For these a question's value is not simply some of the variable's bytes.
constexpr bool IsConvertedVariable(uint32_t index) {
  return index == VariableIndex::Language || index == VariableIndex::BootOrder ||
         index == VariableIndex::LegacyDevOrder || index == VariableIndex::DriverOrder;
}

// Choosing an option of a question on one of these deletes the load option that it names.
constexpr bool IsDeletionList(uint32_t index) {
  return index == VariableIndex::DeleteBootOption || index == VariableIndex::DeleteDriverOption;
}
