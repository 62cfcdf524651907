// The languages that the platform offers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LanguageEntry {
  std::string code;  // As in "en-US".
  std::u16string wide_code;
  std::u16string name;  // In the language itself; see LanguageName.
  uint16_t token = 0;   // The name as a string of the engine's package; see LanguageNameToken.
};

// Empty until BuildLanguageList has run; never afterwards.
std::vector<LanguageEntry>& Languages();

// From "PlatformLangCodes"; without it, just the platform language or English.
void BuildLanguageList();

// The language's name in the language itself, read when it is first needed: only setup and the
// display delegate show it.
const std::u16string& LanguageName(LanguageEntry& language);

// The token of the language's name, made when it is first needed: writing a string costs as much
// as the package is long, and a boot that does not enter setup never shows the names.
uint16_t LanguageNameToken(LanguageEntry& language);
// Makes them all, while there is time that a boot spends waiting anyway.
void MakeLanguageNameTokens();
