#include "engine/model/hii_packages.h"

#include "engine/ifr/accessors.h"
#include "engine/model/form_set_parser.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/pool.h"
#include "platform/base/protocols.h"

namespace {

efi::HiiDatabase* Database() {
  if (!Hii().database) LocateHiiProtocols();
  return Hii().database;
}

// Nothing when the database does not know the package list. A list that was registered without
// a driver handle is known, with none.
std::optional<efi::Handle> LookUpDriver(efi::HiiHandle handle) {
  efi::HiiDatabase* database = Database();
  efi::Handle driver = nullptr;
  if (!handle || !database || IsError(database->GetPackageListHandle(database, handle, &driver)))
    return std::nullopt;
  return driver;
}

efi::Handle DriverOf(efi::HiiHandle handle) {
  return LookUpDriver(handle).value_or(nullptr);
}

std::optional<PoolBuffer> ExportPackageList(efi::HiiHandle handle) {
  efi::HiiDatabase* database = Database();
  // A null handle would export the whole database.
  if (!handle || !database) return std::nullopt;
  size_t size = 0;
  if (database->ExportPackageLists(database, handle, &size, nullptr) != Status::BufferTooSmall)
    return std::nullopt;
  auto list = PoolBuffer::Allocate(size);
  if (!list || IsError(database->ExportPackageLists(database, handle, &size, list->data())))
    return std::nullopt;
  return list;
}

}  // namespace

std::vector<efi::HiiHandle> ListPackageLists() {
  efi::HiiDatabase* database = Database();
  // Asking for all types would make us export every font and string package just to look at it.
  constexpr auto kType = efi::HiiPackageType::Forms;
  size_t size = 0;
  if (!database || database->ListPackageLists(database, kType, nullptr, &size, nullptr) !=
                       Status::BufferTooSmall)
    return {};
  std::vector<efi::HiiHandle> handles(size / sizeof(efi::HiiHandle));
  if (IsError(database->ListPackageLists(database, kType, nullptr, &size, handles.data())))
    return {};
  return handles;
}

std::optional<FormSetEntry> ExportFormPackage(efi::HiiHandle handle) {
  const auto list = ExportPackageList(handle);
  const ByteView package = list ? FindFormsPackage(*list) : ByteView();
  if (package.empty()) return std::nullopt;

  FormSetEntry entry;
  entry.package = MakeRef<FormsPackage>(ToVector(package), handle);
  entry.handle = handle;
  const IfrOpcode form_set = GetFormSetOpcode(entry.package->bytes);
  entry.identity = ReadFormSetClass(form_set);
  entry.title_token = GetTitleToken(form_set);
  entry.help_token = form_set.U16(ifr::form_set::kHelp);
  return entry;
}

bool IsPublished(efi::HiiHandle handle) {
  return LookUpDriver(handle).has_value();
}

std::optional<DevicePath> GetFormSetDevicePath(efi::HiiHandle handle) {
  const efi::Handle driver = DriverOf(handle);
  return driver ? DevicePath::OfHandle(driver) : std::nullopt;
}

efi::HiiConfigAccess* GetConfigAccess(efi::HiiHandle handle) {
  const efi::Handle driver = DriverOf(handle);
  return driver ? HandleProtocol<efi::HiiConfigAccess>(driver) : nullptr;
}
