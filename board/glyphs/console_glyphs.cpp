#include "platform/base/bytes.h"
#include "platform/base/protocols.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/hii.h"

extern const ByteView kConsoleFont;

Status ImageMain(efi::Handle) {
  auto* database = LocateProtocol<efi::HiiDatabase>();
  if (!database) return Status::NotFound;
  const auto* list = reinterpret_cast<const efi::HiiPackageListHeader*>(kConsoleFont.data());
  efi::HiiHandle registered = nullptr;
  return database->NewPackageList(database, list, nullptr, &registered);
}
