// The record that names a message box's title and text, and the engine's standard messages.
#pragma once

#include <cstddef>
#include <cstdint>

#include "resources/string_ids.h"

// Other firmware modules pass these through the setup services, so the layout is fixed.
struct MessageRecord {
  // Stands for the driver's own string package.
  static constexpr uint64_t kOwnPackage = ~uint64_t{0};

  constexpr MessageRecord() = default;
  constexpr MessageRecord(StringId title, StringId text)
      : title_token(static_cast<uint16_t>(title)), text_token(static_cast<uint16_t>(text)) {}

  uint16_t kind = 0;
  uint16_t title_token = 0;       // Always a string of the driver's own package; 0 for none.
  uint64_t handle = kOwnPackage;  // The HII handle of the package that holds the text.
  uint16_t text_token = 0;
};
static_assert(sizeof(MessageRecord) == 24);
static_assert(offsetof(MessageRecord, handle) == 8);
static_assert(offsetof(MessageRecord, text_token) == 16);

inline constexpr MessageRecord kLoadPreviousValuesMessage{StringId::LoadPreviousValues,
                                                          StringId::LoadPreviousValuesQuestion};
inline constexpr MessageRecord kLoadFailSafeDefaultsMessage{StringId::LoadFailSafeDefaults,
                                                            StringId::LoadFailSafeDefaultsQuestion};
inline constexpr MessageRecord kLoadOptimizedDefaultsMessage{
    StringId::LoadOptimizedDefaults, StringId::LoadOptimizedDefaultsQuestion};
inline constexpr MessageRecord kSaveSetupValuesMessage{StringId::SaveSetupValues,
                                                       StringId::SaveConfigurationQuestion};
inline constexpr MessageRecord kSaveAndExitMessage{StringId::SaveAndExit,
                                                   StringId::SaveAndExitQuestion};
inline constexpr MessageRecord kExitWithoutSavingMessage{StringId::ExitWithoutSaving,
                                                         StringId::ExitWithoutSavingQuestion};
inline constexpr MessageRecord kSaveAndResetMessage{StringId::SaveAndReset,
                                                    StringId::SaveAndResetQuestion};
inline constexpr MessageRecord kResetWithoutSavingMessage{StringId::ResetWithoutSaving,
                                                          StringId::ResetWithoutSavingQuestion};
inline constexpr MessageRecord kGeneralHelpMessage{StringId::GeneralHelp,
                                                   StringId::GeneralHelpText};
inline constexpr MessageRecord kSaveUserDefaultsMessage{StringId::SaveUserDefaults,
                                                        StringId::SaveConfigurationQuestion};
inline constexpr MessageRecord kRestoreUserDefaultsMessage{StringId::RestoreUserDefaults,
                                                           StringId::RestoreUserDefaultsQuestion};
inline constexpr MessageRecord kInvalidPasswordMessage{StringId::Error, StringId::InvalidPassword};
inline constexpr MessageRecord kClearOldPasswordMessage{StringId::Warning,
                                                        StringId::ClearOldPasswordQuestion};
inline constexpr MessageRecord kClearOldMessage{StringId::Warning, StringId::ClearOld};
inline constexpr MessageRecord kSecureBootBlocksShellMessage{StringId::Warning,
                                                             StringId::SecureBootBlocksShell};
inline constexpr MessageRecord kInvalidInputRangeMessage{StringId::Error,
                                                         StringId::InvalidInputRange};
inline constexpr MessageRecord kBootOptionUndeletableMessage{StringId::Warning,
                                                             StringId::BootOptionUndeletable};
inline constexpr MessageRecord kBootOptionNameReservedMessage{StringId::Warning,
                                                              StringId::BootOptionNameReserved};
inline constexpr MessageRecord kBootOptionIncompleteMessage{StringId::Warning,
                                                            StringId::BootOptionIncomplete};
inline constexpr MessageRecord kDriverOptionIncompleteMessage{StringId::Warning,
                                                              StringId::DriverOptionIncomplete};
