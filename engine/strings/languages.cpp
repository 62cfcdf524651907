#include "engine/strings/languages.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "engine/strings/string_tokens.h"
#include "platform/base/text.h"
#include "platform/base/variables.h"

namespace {

std::vector<LanguageEntry> ReadLanguageCodes(std::u16string_view variable) {
  const std::string codes =
      AsciiFromBytes(ReadVariableCopy(variable, efi::kGlobalVariableGuid).value_or(Bytes()));
  std::vector<LanguageEntry> languages;
  for (const std::string_view code : Split<char>(codes, ';')) {
    if (!code.empty()) languages.emplace_back().code = code;
  }
  return languages;
}

}  // namespace

std::vector<LanguageEntry>& Languages() {
  static std::vector<LanguageEntry> languages;
  return languages;
}

void BuildLanguageList() {
  std::vector<LanguageEntry> codes = ReadLanguageCodes(u"PlatformLangCodes");
  if (codes.empty()) codes = ReadLanguageCodes(u"PlatformLang");
  if (codes.empty()) codes.emplace_back().code = kDefaultLanguage;
  auto& languages = Languages();
  // The boot flow builds the list again; the same codes keep their names and tokens.
  if (std::ranges::equal(codes, languages, {}, &LanguageEntry::code, &LanguageEntry::code)) return;
  languages = std::move(codes);
  for (LanguageEntry& language : languages) language.wide_code = Widen(language.code);
}

const std::u16string& LanguageName(LanguageEntry& language) {
  if (language.name.empty()) {
    language.name = GetHiiString(kEnginePackage, Token(StringId::LanguageName), language.code)
                        .value_or(language.wide_code);
  }
  return language.name;
}

uint16_t LanguageNameToken(LanguageEntry& language) {
  if (language.token == 0) language.token = InternString(kEnginePackage, LanguageName(language));
  return language.token;
}

void MakeLanguageNameTokens() {
  for (LanguageEntry& language : Languages()) LanguageNameToken(language);
}
