// Reading and writing the strings of HII packages.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uefi/types.h"
#include "resources/string_ids.h"

namespace efi {
struct HiiConfigRouting;
struct HiiDatabase;
struct HiiFont;
struct HiiString;
}  // namespace efi

inline constexpr uint16_t kNoToken = 0xFFFF;
inline constexpr std::string_view kDefaultLanguage = "en-US";
// Stands for the engine's own package in every function of this header.
inline const efi::HiiHandle kEnginePackage = reinterpret_cast<efi::HiiHandle>(~uintptr_t{0});

struct HiiServices {
  efi::HiiFont* font = nullptr;
  efi::HiiDatabase* database = nullptr;
  efi::HiiString* string = nullptr;
  efi::HiiConfigRouting* config_routing = nullptr;
  // The language in which strings are read. While it is empty, "PlatformLang" fills it.
  std::string platform_language_cache;
  std::vector<uint8_t> glyph_widths;  // In pixels, by character; 0 until measured.
  // The languages of the engine's own package, which never gains or loses one; empty until asked.
  efi::HiiHandle own_languages_package = nullptr;
  std::vector<std::string> own_languages;
};

HiiServices& Hii();
// Fills in the protocols of Hii().
Status LocateHiiProtocols();

// The language in which strings are read: the cache, else "PlatformLang", else English. Unlike a
// read, it leaves the cache as it is.
std::string CurrentLanguage();
// Reads a string in `language`, by default the platform's. When the package lacks that language,
// the string comes in the platform language, in English or in any language of the package.
std::optional<std::u16string> GetHiiString(efi::HiiHandle package, uint16_t token,
                                           std::string_view language = {});
// One of the engine's own strings; empty when it is missing.
std::u16string EngineString(StringId id);

// Changes a string, or adds one when `token` is 0. Returns the token, or kNoToken on failure.
uint16_t SetHiiString(efi::HiiHandle package, uint16_t token, std::string_view language,
                      std::u16string_view text);
// Adds a string under one token in every platform language that the package has.
uint16_t NewStringAllLanguages(efi::HiiHandle package, std::u16string_view text);
// The same for an existing token; 0 adds one.
uint16_t SetStringAllLanguages(efi::HiiHandle package, uint16_t token, std::u16string_view text);
// The same for the package's languages that serve these; with none of them, for all it has.
uint16_t SetStringInLanguages(efi::HiiHandle package, uint16_t token,
                              std::span<const std::string> languages, std::u16string_view text);
