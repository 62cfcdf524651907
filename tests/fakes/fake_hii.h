// The HII database with its string, font and configuration routing protocols.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/hii.h"

using StringTable = std::map<uint16_t, std::u16string>;

// Building blocks of a package list.
Bytes HiiPackage(efi::HiiPackageType type, ByteView body);
Bytes HiiStringPackage(std::string_view language, const StringTable& strings);
Bytes HiiPackageList(const Guid& guid, const std::vector<Bytes>& packages);

class FakeHii {
 public:
  struct RenderedText {
    std::u16string text;
    efi::BltPixel foreground;
  };

  void Install();

  // The same as the protocol's operations, notifications included.
  efi::HiiHandle Add(ByteView package_list, efi::Handle driver = nullptr);
  void Update(efi::HiiHandle handle, ByteView package_list);
  void Remove(efi::HiiHandle handle);

  std::optional<std::u16string> String(efi::HiiHandle handle, uint16_t token,
                                       const std::string& language = "en-US") const;
  // The number of tokens in use.
  size_t StringCount(efi::HiiHandle handle) const;
  // Calls of GetString, which cost the firmware a walk through the package.
  size_t strings_read = 0;
  size_t languages_asked = 0;  // Calls of GetLanguages.
  // Calls of SetString, which cost the firmware a copy of the language's package.
  size_t strings_written = 0;

  efi::HiiDatabase database{};
  efi::HiiString strings{};
  // Every glyph is a filled cell of 8x19 pixels, 16 wide from U+2E80 on; a blank stays empty.
  efi::HiiFont font{};
  // Routes by the PATH element, else by the GUID among the drivers' packages, to their Config
  // Access.
  efi::HiiConfigRouting config_routing{};

  std::vector<RenderedText> rendered;
  std::vector<std::u16string> routed;

 private:
  struct List {
    Guid guid;
    efi::Handle driver;
    std::vector<Bytes> packages;  // All but the strings.
    std::vector<std::pair<std::string, StringTable>> languages;
    uint16_t last_token = 0;
  };

  struct Watcher {
    efi::HiiPackageType type;
    efi::HiiNotifyType when;
    efi::HiiPackageNotify notify;
  };

  using Database = efi::HiiDatabase;
  Status NewList(Database*, const efi::HiiPackageListHeader* list, efi::Handle driver,
                 efi::HiiHandle* handle);
  Status RemoveList(Database*, efi::HiiHandle handle);
  Status UpdateList(Database*, efi::HiiHandle handle, const efi::HiiPackageListHeader* list);
  Status ListLists(Database*, efi::HiiPackageType type, const Guid*, size_t* size,
                   efi::HiiHandle* handles);
  Status ExportLists(Database*, efi::HiiHandle handle, size_t* size, void* buffer);
  Status Watch(Database*, efi::HiiPackageType type, const Guid*, efi::HiiPackageNotify notify,
               efi::HiiNotifyType when, efi::Handle* registration);
  Status Unwatch(Database*, efi::Handle registration);
  Status DriverOf(Database*, efi::HiiHandle handle, efi::Handle* driver);

  Status NewString(efi::HiiString*, efi::HiiHandle handle, uint16_t* token, const char* language,
                   const char16_t* language_name, const char16_t* text, const efi::FontInfo*);
  Status GetString(efi::HiiString*, const char* language, efi::HiiHandle handle, uint16_t token,
                   char16_t* text, size_t* size, efi::FontInfo** font_info);
  Status SetString(efi::HiiString*, efi::HiiHandle handle, uint16_t token, const char* language,
                   const char16_t* text, const efi::FontInfo*);
  Status GetLanguages(efi::HiiString*, efi::HiiHandle handle, char* languages, size_t* size);

  Status ExtractConfig(efi::HiiConfigRouting*, const char16_t* request, const char16_t** progress,
                       char16_t** results);
  Status RouteConfig(efi::HiiConfigRouting*, const char16_t* configuration,
                     const char16_t** progress);

  List* Find(efi::HiiHandle handle);
  static StringTable* FindLanguage(List& list, std::string_view language);
  efi::HiiConfigAccess* FindOwner(std::u16string_view configuration);
  void AddPackages(efi::HiiHandle handle, const std::vector<Bytes>& packages,
                   efi::HiiNotifyType when);
  void RemovePackages(efi::HiiHandle handle, efi::HiiPackageType type);
  void Notify(efi::HiiHandle handle, const Bytes& package, efi::HiiNotifyType when);

  std::map<efi::HiiHandle, List> lists_;
  std::map<efi::Handle, Watcher> watchers_;
  uintptr_t last_handle_ = 0x7000;
};

// For fake_hii.cpp.
void ServeFakeFont(efi::HiiFont& font);
void ServeConfigBlocks(efi::HiiConfigRouting& routing);
std::optional<std::u16string_view> ConfigElement(std::u16string_view text, std::u16string_view key);
Bytes BytesFromHex(std::u16string_view digits);
