// The Key#### variables: hot keys that boot an option.
#pragma once

#include <string_view>

// Announces that the firmware supports them, and loads them all.
void ScanKeyOptions();

// Adds a global variable to LoadOptions().keys if it is a key option, and if the boot option is
// still the one for which the key was made.
void LoadKeyOption(std::u16string_view name);
