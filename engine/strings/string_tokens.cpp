#include "engine/strings/string_tokens.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "engine/strings/hii_strings.h"
#include "engine/strings/text_metrics.h"
#include "platform/base/text.h"

namespace {

struct MadeToken {
  efi::HiiHandle package;
  uint16_t token;
  std::u16string text;
};

struct TokenPools {
  std::vector<MadeToken> interned;
  std::vector<MadeToken> spare;  // Of temporary strings that have ended.
  // Writing a string costs as much as the package is long, so interned texts are written only in
  // the languages that have been read, and in English, in which prompts are searched.
  std::vector<std::string> languages;
};

TokenPools& Pools() {
  static TokenPools pools;
  return pools;
}

// A handle may have gone to another package since the token was made, so the text is checked.
std::optional<uint16_t> TakeToken(std::vector<MadeToken>& pool, efi::HiiHandle package,
                                  std::u16string_view text) {
  const auto found = std::ranges::find_if(
      pool, [&](const MadeToken& made) { return made.package == package && made.text == text; });
  if (found == pool.end()) return std::nullopt;
  const uint16_t token = found->token;
  std::swap(*found, pool.back());
  pool.pop_back();
  if (GetHiiString(package, token) != text) return std::nullopt;
  return token;
}

void AddInternedLanguage(const std::string& language) {
  TokenPools& pools = Pools();
  if (std::ranges::find(pools.languages, language) != pools.languages.end()) return;
  pools.languages.push_back(language);
  const std::span<const std::string> just_this(&pools.languages.back(), 1);
  for (const MadeToken& made : pools.interned) {
    SetStringInLanguages(made.package, made.token, just_this, made.text);
  }
}

std::u16string TextOf(efi::HiiHandle package, uint16_t token) {
  return token == kNoToken ? u"" : GetHiiString(package, token).value_or(u"");
}

}  // namespace

void WriteInternedStringsInCurrentLanguage() {
  AddInternedLanguage(std::string(kDefaultLanguage));
  AddInternedLanguage(CurrentLanguage());
}

uint16_t InternString(efi::HiiHandle package, std::u16string_view text) {
  WriteInternedStringsInCurrentLanguage();
  const auto known = TakeToken(Pools().interned, package, text);
  const uint16_t token = known ? *known : SetStringInLanguages(package, 0, Pools().languages, text);
  if (token != kNoToken) Pools().interned.push_back({package, token, std::u16string(text)});
  return token;
}

TemporaryString::TemporaryString(efi::HiiHandle package, std::u16string_view text)
    : package_(package),
      token_(SetStringAllLanguages(package, TakeToken(Pools().spare, package, u"").value_or(0),
                                   text)) {}

TemporaryString::~TemporaryString() {
  if (token_ == kNoToken) return;
  ClearStringAllLanguages(package_, token_);
  Pools().spare.push_back({package_, token_, u""});
}

void ClearStringAllLanguages(efi::HiiHandle package, uint16_t token) {
  if (token != 0 && token != kNoToken) SetStringAllLanguages(package, token, u"");
}

void ForgetStringTokens() {
  Pools() = {};
}

size_t GetStringTokenColumns(efi::HiiHandle package, uint16_t token) {
  return GetStringColumns(TextOf(package, token));
}

size_t GetStringTokenMaxLineColumns(efi::HiiHandle package, uint16_t token) {
  const std::u16string text = TextOf(package, token);
  size_t widest = 0;
  for (std::u16string_view line : Split<char16_t>(text, u'\n')) {
    if (line.ends_with(u'\r')) line.remove_suffix(1);
    widest = std::max(widest, GetStringColumns(line));
  }
  return widest;
}
