#include "board/support/form_set.h"

#include <algorithm>

#include "platform/base/layout_record.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/base/variables.h"

namespace {

constexpr size_t kMaxLanguageList = 256;
constexpr size_t kMaxTextLength = 512;

Status EFIAPI NoConfigToExtract(efi::HiiConfigAccess*, const char16_t* request,
                                const char16_t** progress, char16_t**) {
  if (progress) *progress = request;
  return Status::NotFound;
}

Status EFIAPI NoConfigToRoute(efi::HiiConfigAccess*, const char16_t* configuration,
                              const char16_t** progress) {
  if (progress) *progress = configuration;
  return Status::NotFound;
}

std::u16string LayoutRecordName(const FormVariable& variable) {
  return std::u16string(variable.name) + u"Layout";
}

Bytes CompletedContents(const FormVariable& variable, Bytes stored,
                        const std::optional<Bytes>& stored_named) {
  const auto named = stored_named ? std::optional<ByteView>(*stored_named) : std::nullopt;
  for (size_t byte = 0; byte < std::min(stored.size(), variable.contents.size()); ++byte) {
    if (!HoldsStoredChoice(variable, named, byte)) stored[byte] = variable.contents[byte];
  }
  if (stored.size() < variable.contents.size()) {
    AppendBytes(stored, variable.contents.subspan(stored.size()));
  }
  return stored;
}

void CreateFormVariable(const FormVariable& variable) {
  uint32_t attributes = variable.attributes;
  const auto stored = ReadVariableCopy(variable.name, variable.guid, &attributes);
  const bool keeps_layout = (attributes & efi::kVariableNonVolatile) != 0;
  // A record that the operating system could have written names nothing of ours.
  const auto stored_named =
      stored && keeps_layout ? ReadFirmwareVariableCopy(LayoutRecordName(variable), variable.guid)
                             : std::nullopt;
  const Bytes data = CompletedContents(variable, stored.value_or(Bytes()), stored_named);
  if (data != stored && IsError(WriteVariable(variable.name, variable.guid, attributes, data))) {
    return;  // The old record stays true of what is stored.
  }
  if (!keeps_layout || (stored_named && std::ranges::equal(*stored_named, variable.named))) return;
  // Out of the operating system's reach, like the choices that it describes. A record of its own,
  // with other attributes, would refuse the write.
  if (!stored_named) DeleteVariable(LayoutRecordName(variable), variable.guid);
  WriteVariable(LayoutRecordName(variable), variable.guid, attributes & efi::kVariableNvBs,
                variable.named);
}

}  // namespace

// A byte that the stored layout did not name holds no choice of the user's.
bool HoldsStoredChoice(const FormVariable& variable, std::optional<ByteView> stored_named,
                       size_t byte) {
  return !IsNamedByte(variable.named, byte) || !stored_named || IsNamedByte(*stored_named, byte);
}

void CreateFormVariables(std::span<const FormVariable> variables) {
  for (const FormVariable& variable : variables) CreateFormVariable(variable);
}

PublishedFormSet::PublishedFormSet()
    : efi::HiiConfigAccess{NoConfigToExtract, NoConfigToRoute, Dispatch} {}

Status PublishedFormSet::Publish(ByteView package_list) {
  auto* database = LocateProtocol<efi::HiiDatabase>();
  if (!database) return Status::NotFound;
  const auto* list = reinterpret_cast<const efi::HiiPackageListHeader*>(package_list.data());
  if (package_) return database->UpdatePackageList(database, package_, list);
  const Status status = handle_ ? Status::Success : InstallHandle(list->guid);
  return IsError(status) ? status : database->NewPackageList(database, list, handle_, &package_);
}

void PublishedFormSet::Withdraw() {
  auto* database = LocateProtocol<efi::HiiDatabase>();
  if (database && package_) database->RemovePackageList(database, package_);
  package_ = nullptr;
}

std::u16string PublishedFormSet::Text(uint16_t token) const {
  auto* strings = LocateProtocol<efi::HiiString>();
  const auto stored = ReadVariableCopy(u"PlatformLang", efi::kGlobalVariableGuid);
  std::vector<char16_t> text(kMaxTextLength);
  for (const std::string& language : {AsciiFromBytes(stored.value_or(Bytes())), {"en-US"}}) {
    size_t size = ElementBytes(text).size();
    const Status status =
        strings->GetString(strings, language.c_str(), package_, token, text.data(), &size, nullptr);
    if (!IsError(status)) break;
  }
  return text.data();
}

void PublishedFormSet::SetText(uint16_t token, std::u16string_view text) const {
  auto* strings = LocateProtocol<efi::HiiString>();
  const std::u16string terminated(text);
  for (const std::string& language : Languages()) {
    strings->SetString(strings, package_, token, language.c_str(), terminated.c_str(), nullptr);
  }
}

uint16_t PublishedFormSet::AddText(std::u16string_view text) const {
  auto* strings = LocateProtocol<efi::HiiString>();
  uint16_t token = 0;
  if (IsError(strings->NewString(strings, package_, &token, "en-US", nullptr, u"", nullptr))) {
    return 0;
  }
  SetText(token, text);
  return token;
}

Status EFIAPI PublishedFormSet::Dispatch(efi::HiiConfigAccess* self, efi::BrowserAction action,
                                         uint16_t question_id, uint8_t, void* value,
                                         efi::BrowserActionRequest* request) {
  efi::BrowserActionRequest unwanted = efi::BrowserActionRequest::None;
  return static_cast<PublishedFormSet*>(self)->OnCallback(action, question_id, value,
                                                          request ? *request : unwanted);
}

Status PublishedFormSet::InstallHandle(const Guid& name) {
  path_.Append(efi::NodeKind::HardwareVendor, BytesOf(name));
  const Status status = InstallProtocol(handle_, *path_.Raw());
  return IsError(status) ? status : InstallProtocol<efi::HiiConfigAccess>(handle_, *this);
}

std::vector<std::string> PublishedFormSet::Languages() const {
  auto* strings = LocateProtocol<efi::HiiString>();
  char list[kMaxLanguageList] = {};
  size_t size = sizeof(list);
  if (IsError(strings->GetLanguages(strings, package_, list, &size))) return {};
  const auto codes = Split<char>(list, ';');
  return {codes.begin(), codes.end()};
}
