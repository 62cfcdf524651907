// Typed access to the handle database. A protocol's struct names its GUID as kGuid; a missing
// protocol gives null.
#pragma once

#include <vector>

#include "platform/base/firmware.h"

template <typename Protocol>
Protocol* LocateProtocol(const Guid& guid = Protocol::kGuid) {
  void* interface = nullptr;
  if (IsError(BootServices().LocateProtocol(&guid, nullptr, &interface))) return nullptr;
  return static_cast<Protocol*>(interface);
}

template <typename Protocol>
Protocol* HandleProtocol(efi::Handle handle, const Guid& guid = Protocol::kGuid) {
  void* interface = nullptr;
  if (IsError(BootServices().HandleProtocol(handle, &guid, &interface))) return nullptr;
  return static_cast<Protocol*>(interface);
}

// These also see a protocol whose interface is null.
bool IsProtocolInstalled(const Guid& guid);
bool HasProtocol(efi::Handle handle, const Guid& guid);

std::vector<efi::Handle> LocateHandles(const Guid& protocol);
std::vector<efi::Handle> AllHandles();

std::vector<Guid> ProtocolsOn(efi::Handle handle);
// Who has the protocol on that handle open, and how.
std::vector<efi::OpenProtocolInformationEntry> ProtocolUsers(efi::Handle handle, const Guid& guid);

// A null `handle` receives a new one.
Status InstallProtocol(efi::Handle& handle, const Guid& guid, const void* interface);
Status UninstallProtocol(efi::Handle handle, const Guid& guid, const void* interface);

template <typename Protocol>
Status InstallProtocol(efi::Handle& handle, const Protocol& interface) {
  return InstallProtocol(handle, Protocol::kGuid, &interface);
}

template <typename Protocol>
Status UninstallProtocol(efi::Handle handle, const Protocol& interface) {
  return UninstallProtocol(handle, Protocol::kGuid, &interface);
}

void ConnectAllControllers();
