#include "engine/strings/hii_strings.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/base/engine_state.h"
#include "engine/strings/languages.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/base/variables.h"
#include "platform/uefi/hii.h"

namespace {

constexpr size_t kMaxLanguageLength = 39;
constexpr size_t kMaxStringSize = 1024 * 1024;

efi::HiiHandle Resolve(efi::HiiHandle package) {
  return package == kEnginePackage ? Engine().engine_hii_handle : package;
}

// Empty when the variable is missing.
std::string ReadPlatformLanguage() {
  const auto bytes = ReadVariableCopy(u"PlatformLang", efi::kGlobalVariableGuid);
  return bytes ? AsciiFromBytes(*bytes).substr(0, kMaxLanguageLength) : std::string();
}

std::vector<std::string> AskPackageLanguages(efi::HiiHandle package) {
  efi::HiiString* strings = Hii().string;
  std::string list(128, '\0');
  size_t size = list.size();
  Status status = strings->GetLanguages(strings, package, list.data(), &size);
  if (status == Status::BufferTooSmall && size <= kMaxStringSize) {
    list.resize(size);
    status = strings->GetLanguages(strings, package, list.data(), &size);
  }
  std::vector<std::string> languages;
  if (IsError(status)) return languages;
  for (const std::string_view code : Split<char>(list.c_str(), ';')) {
    if (!code.empty()) languages.emplace_back(code);
  }
  return languages;
}

// Strings are written one language after another, and the firmware answers each question for the
// languages by going through the whole package list; the engine's own list is asked for once.
std::vector<std::string> PackageLanguages(efi::HiiHandle package) {
  HiiServices& hii = Hii();
  if (package != Engine().engine_hii_handle) return AskPackageLanguages(package);
  if (hii.own_languages_package != package || hii.own_languages.empty()) {
    hii.own_languages = AskPackageLanguages(package);
    hii.own_languages_package = package;
  }
  return hii.own_languages;
}

// "fr-CA" is served by "fr-CA", or else by any kind of "fr".
const std::string* BestLanguage(const std::vector<std::string>& offered, std::string_view wanted) {
  if (const auto exact = std::ranges::find(offered, wanted); exact != offered.end()) return &*exact;
  while (!wanted.empty()) {
    for (const std::string& code : offered) {
      if (code.starts_with(wanted) && (code == wanted || code[wanted.size()] == '-')) return &code;
    }
    const size_t dash = wanted.rfind('-');
    wanted = wanted.substr(0, dash == wanted.npos ? 0 : dash);
  }
  return nullptr;
}

std::optional<std::u16string> ReadInLanguage(efi::HiiHandle package, uint16_t token,
                                             const std::string& language) {
  efi::HiiString* strings = Hii().string;
  // Each call searches the whole package, and most strings fit at the first try.
  std::array<char16_t, 128> first_try{};
  size_t size = sizeof(first_try);
  const auto read = [&](char16_t* buffer) {
    return strings->GetString(strings, language.c_str(), package, token, buffer, &size, nullptr);
  };
  const Status status = read(first_try.data());
  if (!IsError(status)) return Ucs2FromBytes(ElementBytes(first_try));
  if (status != Status::BufferTooSmall || size > kMaxStringSize) return std::nullopt;

  std::vector<char16_t> text(size / sizeof(char16_t) + 1);
  if (IsError(read(text.data()))) return std::nullopt;
  return Ucs2FromBytes(ElementBytes(text));
}

std::optional<std::u16string> ReadInOtherLanguage(efi::HiiHandle package, uint16_t token,
                                                  std::string_view language) {
  const std::vector<std::string> offered = PackageLanguages(package);
  const std::string* best = BestLanguage(offered, language);
  if (!best) best = BestLanguage(offered, ReadPlatformLanguage());
  if (!best) best = BestLanguage(offered, kDefaultLanguage);
  if (best) {
    if (auto text = ReadInLanguage(package, token, *best)) return text;
  }
  for (const std::string& code : offered) {
    if (auto text = ReadInLanguage(package, token, code)) return text;
  }
  return std::nullopt;
}

uint16_t WriteInLanguage(efi::HiiHandle package, uint16_t token, const std::string& language,
                         const std::u16string& text) {
  efi::HiiString* strings = Hii().string;
  const char* code = language.c_str();
  const Status status =
      token == 0
          ? strings->NewString(strings, package, &token, code, nullptr, text.c_str(), nullptr)
          : strings->SetString(strings, package, token, code, text.c_str(), nullptr);
  return IsError(status) ? kNoToken : token;
}

// The languages of the package that serve the wanted ones, each once. A package with none of them
// is read in its first language.
std::vector<std::string> LanguagesToWrite(efi::HiiHandle package,
                                          std::span<const std::string> wanted) {
  const std::vector<std::string> offered = PackageLanguages(package);
  std::vector<std::string> chosen;
  for (const std::string& code : wanted) {
    const std::string* best = BestLanguage(offered, code);
    if (best && std::ranges::find(chosen, *best) == chosen.end()) chosen.push_back(*best);
  }
  return chosen.empty() ? offered : chosen;
}

std::vector<std::string> PlatformLanguageCodes() {
  std::vector<std::string> codes;
  for (const LanguageEntry& entry : Languages()) codes.push_back(entry.code);
  return codes;
}

template <typename Protocol>
bool LocateOnce(Protocol*& protocol) {
  if (!protocol) protocol = LocateProtocol<Protocol>();
  return protocol != nullptr;
}

}  // namespace

HiiServices& Hii() {
  static HiiServices services;
  return services;
}

std::string CurrentLanguage() {
  const std::string& cache = Hii().platform_language_cache;
  const std::string language = cache.empty() ? ReadPlatformLanguage() : cache;
  return language.empty() ? std::string(kDefaultLanguage) : language;
}

Status LocateHiiProtocols() {
  HiiServices& hii = Hii();
  const bool found = LocateOnce(hii.font) && LocateOnce(hii.database) && LocateOnce(hii.string) &&
                     LocateOnce(hii.config_routing);
  return found ? Status::Success : Status::NotFound;
}

std::optional<std::u16string> GetHiiString(efi::HiiHandle package, uint16_t token,
                                           std::string_view language) {
  if (IsError(LocateHiiProtocols())) return std::nullopt;
  package = Resolve(package);
  std::string& cache = Hii().platform_language_cache;
  if (language.empty() && cache.empty()) cache = ReadPlatformLanguage();
  const std::string code = language.empty() ? CurrentLanguage() : std::string(language);
  if (auto text = ReadInLanguage(package, token, code)) return text;
  return ReadInOtherLanguage(package, token, code);
}

std::u16string EngineString(StringId id) {
  return GetHiiString(kEnginePackage, Token(id)).value_or(u"");
}

uint16_t SetHiiString(efi::HiiHandle package, uint16_t token, std::string_view language,
                      std::u16string_view text) {
  if (IsError(LocateHiiProtocols())) return kNoToken;
  package = Resolve(package);
  const std::vector<std::string> offered = PackageLanguages(package);
  const std::string* best = BestLanguage(offered, language);
  return best ? WriteInLanguage(package, token, *best, std::u16string(text)) : kNoToken;
}

uint16_t SetStringAllLanguages(efi::HiiHandle package, uint16_t token, std::u16string_view text) {
  if (Languages().empty()) return SetStringInLanguages(package, token, {}, text);
  return SetStringInLanguages(package, token, PlatformLanguageCodes(), text);
}

uint16_t SetStringInLanguages(efi::HiiHandle package, uint16_t token,
                              std::span<const std::string> languages, std::u16string_view text) {
  if (IsError(LocateHiiProtocols())) return token ? token : kNoToken;
  package = Resolve(package);
  const std::u16string terminated(text);
  for (const std::string& language : LanguagesToWrite(package, languages)) {
    const uint16_t written = WriteInLanguage(package, token, language, terminated);
    if (written != kNoToken) token = written;
  }
  return token ? token : kNoToken;
}

uint16_t NewStringAllLanguages(efi::HiiHandle package, std::u16string_view text) {
  return SetStringAllLanguages(package, 0, text);
}
