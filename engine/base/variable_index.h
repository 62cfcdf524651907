// The variables that the built-in setup data places at fixed indexes of the variable list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/board_forms.h"
#include "platform/protocols/engine_variables.h"

// Where the main form set's index= places each variable, and two places that no variable takes.
struct VariableIndex {
  using Placed = board_forms::VariableIndexes;
  enum : uint32_t {
    Setup = Placed::kSetup,
    Language = Placed::kPlatformLang,
    BootTimeout = Placed::kTimeout,
    UserDefaults = Placed::kUserDefaults,
    FormTable = Placed::kBoardFormTable,
    EngineSetup = Placed::kORUVSKSetup,
    DriveSecurity = Placed::kIDESecDev,
    BootOrder = Placed::kBootOrder,
    LegacyDevOrder = Placed::kLegacyDevOrder,
    DeleteBootOption = Placed::kDeleteBootOption,
    AddBootOption = 10,
    BootOptionCount = Placed::kBootManager,
    BootMenuItemCount = Placed::kBootNowCount,
    LegacyDeviceCount = Placed::kLegacyGroup,
    DynamicPageCount = Placed::kDynamicPageCount,
    DriverOptionCount = Placed::kDriverManager,
    DriverOrder = Placed::kDriverOrder,
    AddDriverOption = 24,
    DeleteDriverOption = Placed::kDeleteDriverOption,
    // Below this the engine reads a variable from the variable services, so another form set's
    // store is placed after it.
    FirstOfOtherFormSets = Placed::kReserved,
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
