#include "platform/base/protocols.h"

#include "platform/base/pool.h"

namespace {

std::vector<efi::Handle> FindHandles(efi::SearchType search, const Guid* protocol) {
  size_t count = 0;
  efi::Handle* handles = nullptr;
  if (IsError(BootServices().LocateHandleBuffer(search, protocol, nullptr, &count, &handles))) {
    return {};
  }
  const PoolPtr<efi::Handle> owner(handles);
  return {handles, handles + count};
}

}  // namespace

bool IsProtocolInstalled(const Guid& guid) {
  void* interface = nullptr;
  return !IsError(BootServices().LocateProtocol(&guid, nullptr, &interface));
}

bool HasProtocol(efi::Handle handle, const Guid& guid) {
  void* interface = nullptr;
  return !IsError(BootServices().HandleProtocol(handle, &guid, &interface));
}

std::vector<efi::Handle> LocateHandles(const Guid& protocol) {
  return FindHandles(efi::SearchType::ByProtocol, &protocol);
}

std::vector<efi::Handle> AllHandles() {
  return FindHandles(efi::SearchType::AllHandles, nullptr);
}

std::vector<Guid> ProtocolsOn(efi::Handle handle) {
  Guid** list = nullptr;
  size_t count = 0;
  if (IsError(BootServices().ProtocolsPerHandle(handle, &list, &count))) return {};
  const PoolPtr<Guid*> owner(list);
  std::vector<Guid> protocols;
  for (size_t i = 0; i < count; ++i) protocols.push_back(*list[i]);
  return protocols;
}

std::vector<efi::OpenProtocolInformationEntry> ProtocolUsers(efi::Handle handle, const Guid& guid) {
  efi::OpenProtocolInformationEntry* entries = nullptr;
  size_t count = 0;
  if (IsError(BootServices().OpenProtocolInformation(handle, &guid, &entries, &count))) return {};
  const PoolPtr<efi::OpenProtocolInformationEntry> owner(entries);
  return {entries, entries + count};
}

Status InstallProtocol(efi::Handle& handle, const Guid& guid, const void* interface) {
  return BootServices().InstallProtocolInterface(&handle, &guid, efi::InterfaceType::Native,
                                                 const_cast<void*>(interface));
}

Status UninstallProtocol(efi::Handle handle, const Guid& guid, const void* interface) {
  return BootServices().UninstallProtocolInterface(handle, &guid, const_cast<void*>(interface));
}

void ConnectAllControllers() {
  for (const efi::Handle handle : AllHandles()) {
    BootServices().ConnectController(handle, nullptr, nullptr, true);
  }
}
