#include "tests/fakes/fake_hii.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "tests/fakes/fake_firmware.h"
#include "tests/fakes/thunk.h"

namespace {

constexpr uint8_t kBlockEnd = 0x00;
constexpr uint8_t kBlockUcs2 = 0x14;
constexpr uint8_t kBlockSkip = 0x21;
constexpr size_t kLanguageOffset = 46;

FakeHii& Self() {
  return Firmware().hii;
}

efi::HiiPackageType TypeOf(const Bytes& package) {
  return LoadAt<efi::HiiPackageHeader>(package, 0)->type;
}

const efi::HiiPackageListHeader* AsList(ByteView bytes) {
  return reinterpret_cast<const efi::HiiPackageListHeader*>(bytes.data());
}

std::vector<Bytes> SplitPackages(const efi::HiiPackageListHeader* list) {
  const ByteView bytes(reinterpret_cast<const uint8_t*>(list), list->length);
  std::vector<Bytes> packages;
  for (size_t offset = sizeof(*list);;) {
    const auto header = LoadAt<efi::HiiPackageHeader>(bytes, offset);
    if (!header || header->type == efi::HiiPackageType::End) return packages;
    const auto package = Slice(bytes, offset, header->length);
    if (!package || package->size() < sizeof(*header)) return packages;
    packages.push_back(ToVector(*package));
    offset += package->size();
  }
}

std::pair<std::string, StringTable> ParseStrings(const Bytes& package) {
  ByteReader in(package);
  in.Seek(kLanguageOffset);
  const std::string language = in.AsciiUntilNul();
  StringTable strings;
  uint16_t token = 1;
  for (uint8_t block = in.U8(); block != kBlockEnd; block = in.U8()) {
    if (block == kBlockSkip) {
      token += in.U16();
    } else {
      strings[token++] = in.Ucs2UntilNul();
    }
  }
  return {language, strings};
}

Status EFIAPI NoSecondaryLanguages(efi::HiiString*, efi::HiiHandle, const char*, char* languages,
                                   size_t* size) {
  return GiveSized("", 1, size, languages);
}

}  // namespace

Bytes HiiPackage(efi::HiiPackageType type, ByteView body) {
  Bytes package;
  const auto length = static_cast<uint32_t>(body.size() + sizeof(efi::HiiPackageHeader));
  AppendValue(package, efi::HiiPackageHeader{length, type});
  AppendBytes(package, body);
  return package;
}

Bytes HiiStringPackage(std::string_view language, const StringTable& strings) {
  Bytes body(kLanguageOffset - sizeof(efi::HiiPackageHeader));
  const auto header_size = static_cast<uint32_t>(kLanguageOffset + language.size() + 1);
  StoreAt(body, 0, header_size);
  StoreAt(body, 4, header_size);
  StoreAt<uint16_t>(body, body.size() - 2, 1);  // The token of the language's name.
  AppendBytes(body, TerminatedBytes(language));
  uint16_t next = 1;
  for (const auto& [token, text] : strings) {
    if (token > next) {
      body.push_back(kBlockSkip);
      AppendValue<uint16_t>(body, token - next);
    }
    body.push_back(kBlockUcs2);
    AppendBytes(body, TerminatedBytes(text));
    next = token + 1;
  }
  body.push_back(kBlockEnd);
  return HiiPackage(efi::HiiPackageType::Strings, body);
}

Bytes HiiPackageList(const Guid& guid, const std::vector<Bytes>& packages) {
  Bytes list(sizeof(efi::HiiPackageListHeader));
  for (const Bytes& package : packages) AppendBytes(list, package);
  AppendBytes(list, HiiPackage(efi::HiiPackageType::End, {}));
  StoreAt(list, 0, efi::HiiPackageListHeader{guid, static_cast<uint32_t>(list.size())});
  return list;
}

void FakeHii::Install() {
  database.NewPackageList = kThunk<Self, &FakeHii::NewList>;
  database.RemovePackageList = kThunk<Self, &FakeHii::RemoveList>;
  database.UpdatePackageList = kThunk<Self, &FakeHii::UpdateList>;
  database.ListPackageLists = kThunk<Self, &FakeHii::ListLists>;
  database.ExportPackageLists = kThunk<Self, &FakeHii::ExportLists>;
  database.RegisterPackageNotify = kThunk<Self, &FakeHii::Watch>;
  database.UnregisterPackageNotify = kThunk<Self, &FakeHii::Unwatch>;
  database.GetPackageListHandle = kThunk<Self, &FakeHii::DriverOf>;
  strings = {kThunk<Self, &FakeHii::NewString>, kThunk<Self, &FakeHii::GetString>,
             kThunk<Self, &FakeHii::SetString>, kThunk<Self, &FakeHii::GetLanguages>,
             NoSecondaryLanguages};
  config_routing.ExtractConfig = kThunk<Self, &FakeHii::ExtractConfig>;
  config_routing.RouteConfig = kThunk<Self, &FakeHii::RouteConfig>;
  ServeConfigBlocks(config_routing);
  ServeFakeFont(font);

  FakeHandles& handles = Firmware().handles;
  const efi::Handle handle = handles.Add(database);
  handles.Add(strings, handle);
  handles.Add(font, handle);
  handles.Add(config_routing, handle);
  handles.Add(efi::kHiiImageGuid, this, handle);
}

efi::HiiHandle FakeHii::Add(ByteView package_list, efi::Handle driver) {
  efi::HiiHandle handle = nullptr;
  EXPECT_EQ(NewList(&database, AsList(package_list), driver, &handle), Status::Success);
  return handle;
}

void FakeHii::Update(efi::HiiHandle handle, ByteView package_list) {
  EXPECT_EQ(UpdateList(&database, handle, AsList(package_list)), Status::Success);
}

void FakeHii::Remove(efi::HiiHandle handle) {
  EXPECT_EQ(RemoveList(&database, handle), Status::Success);
}

std::optional<std::u16string> FakeHii::String(efi::HiiHandle handle, uint16_t token,
                                              const std::string& language) const {
  for (const auto& [code, table] : lists_.at(handle).languages) {
    if (code == language && table.contains(token)) return table.at(token);
  }
  return std::nullopt;
}

size_t FakeHii::StringCount(efi::HiiHandle handle) const {
  return lists_.at(handle).last_token;
}

Status FakeHii::NewList(Database*, const efi::HiiPackageListHeader* list, efi::Handle driver,
                        efi::HiiHandle* handle) {
  if (!list || !handle) return Status::InvalidParameter;
  for (const auto& [other_handle, other] : lists_) {
    if (other.guid == list->guid && other.driver == driver) return Status::InvalidParameter;
  }
  *handle = reinterpret_cast<efi::HiiHandle>(++last_handle_);
  lists_[*handle] = {list->guid, driver};
  std::vector<Bytes> packages = SplitPackages(list);
  if (const auto path = DevicePath::OfHandle(driver)) {
    packages.push_back(HiiPackage(efi::HiiPackageType::DevicePath, path->View()));
  }
  AddPackages(*handle, packages, efi::HiiNotifyType::NewPack);
  return Status::Success;
}

Status FakeHii::RemoveList(Database*, efi::HiiHandle handle) {
  if (!Find(handle)) return Status::NotFound;
  RemovePackages(handle, efi::HiiPackageType::All);
  lists_.erase(handle);
  return Status::Success;
}

Status FakeHii::UpdateList(Database*, efi::HiiHandle handle,
                           const efi::HiiPackageListHeader* list) {
  if (!Find(handle)) return Status::NotFound;
  const std::vector<Bytes> packages = SplitPackages(list);
  for (const Bytes& package : packages) RemovePackages(handle, TypeOf(package));
  AddPackages(handle, packages, efi::HiiNotifyType::AddPack);
  return Status::Success;
}

Status FakeHii::ListLists(Database*, efi::HiiPackageType type, const Guid*, size_t* size,
                          efi::HiiHandle* handles) {
  std::vector<efi::HiiHandle> found;
  for (const auto& [handle, list] : lists_) {
    if (type == efi::HiiPackageType::All || std::ranges::count(list.packages, type, TypeOf) != 0 ||
        (type == efi::HiiPackageType::Strings && !list.languages.empty())) {
      found.push_back(handle);
    }
  }
  if (found.empty()) return Status::NotFound;
  return GiveSized(found.data(), ElementBytes(found).size(), size, handles);
}

Status FakeHii::ExportLists(Database*, efi::HiiHandle wanted, size_t* size, void* buffer) {
  Bytes exported;
  for (const auto& [handle, list] : lists_) {
    if (wanted && handle != wanted) continue;
    std::vector<Bytes> packages = list.packages;
    for (const auto& [code, table] : list.languages) {
      packages.push_back(HiiStringPackage(code, table));
    }
    AppendBytes(exported, HiiPackageList(list.guid, packages));
  }
  if (exported.empty()) return Status::NotFound;
  return GiveSized(exported.data(), exported.size(), size, buffer);
}

Status FakeHii::Watch(Database*, efi::HiiPackageType type, const Guid*,
                      efi::HiiPackageNotify notify, efi::HiiNotifyType when,
                      efi::Handle* registration) {
  *registration = reinterpret_cast<efi::Handle>(++last_handle_);
  watchers_[*registration] = {type, when, notify};
  return Status::Success;
}

Status FakeHii::Unwatch(Database*, efi::Handle registration) {
  return watchers_.erase(registration) ? Status::Success : Status::NotFound;
}

Status FakeHii::DriverOf(Database*, efi::HiiHandle handle, efi::Handle* driver) {
  if (!Find(handle)) return Status::InvalidParameter;
  *driver = Find(handle)->driver;
  return Status::Success;
}

Status FakeHii::NewString(efi::HiiString*, efi::HiiHandle handle, uint16_t* token,
                          const char* language, const char16_t* language_name, const char16_t* text,
                          const efi::FontInfo*) {
  List* list = Find(handle);
  if (!list) return Status::NotFound;
  if (!text || !language) return Status::InvalidParameter;
  if (list->last_token == UINT16_MAX - 1) return Status::OutOfResources;
  if (!FindLanguage(*list, language)) {
    if (!language_name) return Status::InvalidParameter;
    list->languages.emplace_back(language, StringTable{{1, language_name}});
  }
  // The other languages get the token too, with an empty text.
  *token = ++list->last_token;
  for (auto& [code, table] : list->languages) table[*token] = code == language ? text : u"";
  return Status::Success;
}

Status FakeHii::GetString(efi::HiiString*, const char* language, efi::HiiHandle handle,
                          uint16_t token, char16_t* text, size_t* size, efi::FontInfo** font_info) {
  ++strings_read;
  if (!language || token == 0 || !size || (!text && *size != 0)) return Status::InvalidParameter;
  List* list = Find(handle);
  if (!list) return Status::NotFound;
  if (font_info) *font_info = nullptr;
  const StringTable* table = FindLanguage(*list, language);
  if (!table || !table->contains(token)) {
    const auto has_token = [token](const auto& entry) { return entry.second.contains(token); };
    return std::ranges::any_of(list->languages, has_token) ? Status::InvalidLanguage
                                                           : Status::NotFound;
  }
  const std::u16string& found = table->at(token);
  return GiveSized(found.c_str(), (found.size() + 1) * sizeof(char16_t), size, text);
}

Status FakeHii::SetString(efi::HiiString*, efi::HiiHandle handle, uint16_t token,
                          const char* language, const char16_t* text, const efi::FontInfo*) {
  ++strings_written;
  if (!language || token == 0 || !text) return Status::InvalidParameter;
  List* list = Find(handle);
  StringTable* table = list ? FindLanguage(*list, language) : nullptr;
  if (!table || token > list->last_token) return Status::NotFound;
  (*table)[token] = text;
  return Status::Success;
}

Status FakeHii::GetLanguages(efi::HiiString*, efi::HiiHandle handle, char* languages,
                             size_t* size) {
  ++languages_asked;
  const List* list = Find(handle);
  if (!list || list->languages.empty()) return Status::NotFound;
  std::string codes;
  for (const auto& [code, table] : list->languages) codes += (codes.empty() ? "" : ";") + code;
  return GiveSized(codes.c_str(), codes.size() + 1, size, languages);
}

Status FakeHii::ExtractConfig(efi::HiiConfigRouting*, const char16_t* request,
                              const char16_t** progress, char16_t** results) {
  *progress = request;
  efi::HiiConfigAccess* owner = FindOwner(request);
  return owner ? owner->ExtractConfig(owner, request, progress, results) : Status::NotFound;
}

Status FakeHii::RouteConfig(efi::HiiConfigRouting*, const char16_t* configuration,
                            const char16_t** progress) {
  *progress = configuration;
  routed.emplace_back(configuration);
  efi::HiiConfigAccess* owner = FindOwner(configuration);
  return owner ? owner->RouteConfig(owner, configuration, progress) : Status::NotFound;
}

FakeHii::List* FakeHii::Find(efi::HiiHandle handle) {
  const auto found = lists_.find(handle);
  return found == lists_.end() ? nullptr : &found->second;
}

StringTable* FakeHii::FindLanguage(List& list, std::string_view language) {
  for (auto& [code, table] : list.languages) {
    if (code == language) return &table;
  }
  return nullptr;
}

efi::HiiConfigAccess* FakeHii::FindOwner(std::u16string_view configuration) {
  const auto path =
      DevicePath::Parse(BytesFromHex(ConfigElement(configuration, u"PATH").value_or(u"")));
  const Bytes guid = BytesFromHex(ConfigElement(configuration, u"GUID").value_or(u""));
  const auto names_guid = [&](const Bytes& package) {
    return !std::ranges::search(package, guid).empty();
  };
  for (const auto& [handle, list] : lists_) {
    const bool is_owner = path && !path->Empty() ? DevicePath::OfHandle(list.driver) == path
                                                 : std::ranges::any_of(list.packages, names_guid);
    if (is_owner) return HandleProtocol<efi::HiiConfigAccess>(list.driver);
  }
  return nullptr;
}

void FakeHii::AddPackages(efi::HiiHandle handle, const std::vector<Bytes>& packages,
                          efi::HiiNotifyType when) {
  for (const Bytes& package : packages) {
    List& list = *Find(handle);
    if (TypeOf(package) == efi::HiiPackageType::Strings) {
      const StringTable& table = list.languages.emplace_back(ParseStrings(package)).second;
      if (!table.empty()) list.last_token = std::max(list.last_token, table.rbegin()->first);
    } else {
      list.packages.push_back(package);
    }
    Notify(handle, package, when);
  }
}

void FakeHii::RemovePackages(efi::HiiHandle handle, efi::HiiPackageType type) {
  const auto goes = [type](const Bytes& package) {
    return type == efi::HiiPackageType::All || TypeOf(package) == type;
  };
  for (const Bytes& package : std::vector(Find(handle)->packages)) {
    if (goes(package)) Notify(handle, package, efi::HiiNotifyType::RemovePack);
  }
  std::erase_if(Find(handle)->packages, goes);
  if (type == efi::HiiPackageType::Strings) Find(handle)->languages.clear();
}

void FakeHii::Notify(efi::HiiHandle handle, const Bytes& package, efi::HiiNotifyType when) {
  const auto* header = reinterpret_cast<const efi::HiiPackageHeader*>(package.data());
  for (const auto& [registration, watcher] : std::map(watchers_)) {
    if (watcher.type != TypeOf(package) || watcher.when != when) continue;
    watcher.notify(watcher.type, nullptr, header, handle, when);
  }
}
