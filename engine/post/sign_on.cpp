#include "engine/post/sign_on.h"

#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "platform/base/format.h"
#include "platform/base/protocols.h"
#include "platform/protocols/firmware_version.h"

namespace {

// For a platform that does not tell its version.
constexpr std::string_view kEngineVersion = "2.17.1246.2019";
constexpr size_t kYearOffset = 10;

// Each digit becomes a nibble, which the strings print in hexadecimal.
uint32_t Nibbles(std::string_view digits) {
  uint32_t value = 0;
  for (const char digit : digits) value = value << 4 | ((digit - '0') & 0xF);
  return value;
}

std::u16string FormatVersion(const std::u16string& format, std::string_view version) {
  return Format(format, Nibbles(version.substr(0, 1)), Nibbles(version.substr(2, 2)),
                Nibbles(version.substr(5, 4)), Nibbles(version.substr(kYearOffset, 4)));
}

template <typename Fill>
void FillInEveryLanguage(StringId id, Fill fill) {
  for (const LanguageEntry& language : Languages()) {
    const auto format = GetHiiString(kEnginePackage, Token(id), language.code);
    if (!format) return;
    // Filled in already, by an earlier call: setting the same text again would cost the firmware
    // a copy of the language's whole package.
    const std::u16string text = fill(*format);
    if (text != *format) SetHiiString(kEnginePackage, Token(id), language.code, text);
  }
}

}  // namespace

std::optional<std::u16string> FormatVersionString(const std::u16string& format) {
  auto* platform = LocateProtocol<FirmwareVersionProtocol>();
  const char* text = nullptr;
  if (!platform || IsError(platform->GetText(platform, platform->kVersionItem, &text)) || !text) {
    return std::nullopt;
  }
  const std::string_view version = text;
  if (version.size() < kEngineVersion.size()) return std::nullopt;
  return FormatVersion(format, version);
}

void UpdateSignOnStrings() {
  FillInEveryLanguage(StringId::VersionLine, [](const std::u16string& format) {
    return FormatVersionString(format).value_or(FormatVersion(format, kEngineVersion));
  });
}

void UpdateTitleStrings() {
  UpdateSignOnStrings();
  FillInEveryLanguage(StringId::Title, [](const std::u16string& format) {
    return Format(format, Nibbles(kEngineVersion.substr(kYearOffset)));
  });
}
