// The languages that the platform offers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LanguageEntry {
  std::string code;  // As in "en-US".
  std::u16string wide_code;
  std::u16string name;  // In the language itself.
  uint16_t token = 0;   // The name as a string of the engine's package.
};

// Empty until BuildLanguageList has run; never afterwards.
std::vector<LanguageEntry>& Languages();

// From "PlatformLangCodes"; without it, just the platform language or English.
void BuildLanguageList();
