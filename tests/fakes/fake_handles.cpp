#include "tests/fakes/fake_handles.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/pool.h"
#include "tests/fakes/fake_firmware.h"
#include "tests/fakes/thunk.h"

namespace {

FakeHandles& Self() {
  return Firmware().handles;
}

template <typename T>
Status GiveArray(const std::vector<T>& elements, T** buffer, size_t* count) {
  *buffer = static_cast<T*>(CopyToPool(ElementBytes(elements)));
  *count = elements.size();
  return *buffer ? Status::Success : Status::OutOfResources;
}

}  // namespace

void FakeHandles::Serve(efi::BootServices& table) {
  table.InstallProtocolInterface = kThunk<Self, &FakeHandles::Install>;
  table.ReinstallProtocolInterface = kThunk<Self, &FakeHandles::Reinstall>;
  table.UninstallProtocolInterface = kThunk<Self, &FakeHandles::Uninstall>;
  table.HandleProtocol = kThunk<Self, &FakeHandles::HandleProtocol>;
  table.RegisterProtocolNotify = kThunk<Self, &FakeHandles::RegisterNotify>;
  table.LocateHandle = kThunk<Self, &FakeHandles::LocateHandle>;
  table.LocateHandleBuffer = kThunk<Self, &FakeHandles::LocateHandleBuffer>;
  table.LocateProtocol = kThunk<Self, &FakeHandles::LocateProtocol>;
  table.LocateDevicePath = kThunk<Self, &FakeHandles::LocateDevicePath>;
  table.OpenProtocol = kThunk<Self, &FakeHandles::Open>;
  table.CloseProtocol = kThunk<Self, &FakeHandles::Close>;
  table.OpenProtocolInformation = kThunk<Self, &FakeHandles::OpenInformation>;
  table.ProtocolsPerHandle = kThunk<Self, &FakeHandles::ProtocolsPerHandle>;
  table.ConnectController = kThunk<Self, &FakeHandles::Connect>;
  table.DisconnectController = kThunk<Self, &FakeHandles::Disconnect>;
}

efi::Handle FakeHandles::Add(const Guid& guid, const void* interface, efi::Handle handle) {
  EXPECT_EQ(Install(&handle, &guid, efi::InterfaceType::Native, const_cast<void*>(interface)),
            Status::Success);
  return handle;
}

efi::Handle FakeHandles::AddPath(const DevicePath& path, efi::Handle handle) {
  return Add(*paths_.emplace_back(path).Raw(), handle);
}

size_t FakeHandles::InstallCount(const Guid& guid) const {
  return std::ranges::count(installed, guid);
}

Status FakeHandles::Install(efi::Handle* handle, const Guid* guid, efi::InterfaceType,
                            void* interface) {
  if (*handle && (!Exists(*handle) || Find(*handle, *guid))) return Status::InvalidParameter;
  if (const Status status = on_install ? on_install(*guid) : Status::Success; IsError(status)) {
    return status;
  }
  if (!*handle) *handle = reinterpret_cast<efi::Handle>(++last_handle_);
  entries_[++last_serial_] = {*handle, *guid, interface};
  installed.push_back(*guid);
  Announce(*guid);
  return Status::Success;
}

Status FakeHandles::Reinstall(efi::Handle handle, const Guid* guid, void* old_interface,
                              void* new_interface) {
  const Status status = Uninstall(handle, guid, old_interface);
  if (IsError(status)) return status;
  entries_[++last_serial_] = {handle, *guid, new_interface};
  Announce(*guid);
  return Status::Success;
}

Status FakeHandles::Uninstall(efi::Handle handle, const Guid* guid, void* interface) {
  if (!Exists(handle)) return Status::InvalidParameter;
  const Entry* entry = Find(handle, *guid);
  if (!entry || entry->interface != interface) return Status::NotFound;
  std::erase_if(entries_, [entry](const auto& other) { return &other.second == entry; });
  return Status::Success;
}

Status FakeHandles::HandleProtocol(efi::Handle handle, const Guid* guid, void** interface) {
  return Open(handle, guid, interface, nullptr, nullptr, efi::kOpenByHandleProtocol);
}

Status FakeHandles::RegisterNotify(const Guid* guid, efi::Event event, void** registration) {
  *registration = &registrations_.emplace_back(Registration{*guid, event});
  return Status::Success;
}

Status FakeHandles::LocateHandle(efi::SearchType search, const Guid* guid, void* key, size_t* size,
                                 efi::Handle* buffer) {
  if (search == efi::SearchType::ByRegisterNotify && *size < sizeof(efi::Handle)) {
    *size = sizeof(efi::Handle);
    return Status::BufferTooSmall;
  }
  const std::vector<efi::Handle> found = Search(search, guid, key);
  if (found.empty()) return Status::NotFound;
  return GiveSized(found.data(), ElementBytes(found).size(), size, buffer);
}

Status FakeHandles::LocateHandleBuffer(efi::SearchType search, const Guid* guid, void* key,
                                       size_t* count, efi::Handle** buffer) {
  const std::vector<efi::Handle> found = Search(search, guid, key);
  *count = 0;
  return found.empty() ? Status::NotFound : GiveArray(found, buffer, count);
}

Status FakeHandles::LocateProtocol(const Guid* guid, void* registration, void** interface) {
  const auto search =
      registration ? efi::SearchType::ByRegisterNotify : efi::SearchType::ByProtocol;
  const std::vector<efi::Handle> found = Search(search, guid, registration);
  *interface = nullptr;
  return found.empty() ? Status::NotFound : HandleProtocol(found.front(), guid, interface);
}

Status FakeHandles::LocateDevicePath(const Guid* guid, const efi::DevicePathNode** path,
                                     efi::Handle* device) {
  const auto wanted = DevicePath::FromFirmware(*path);
  if (!wanted) return Status::InvalidParameter;
  size_t longest = 0;
  for (const efi::Handle handle : Search(efi::SearchType::ByProtocol, guid, nullptr)) {
    const auto own = DevicePath::OfHandle(handle);
    if (!own || !wanted->StartsWith(*own) || own->View().size() <= longest) continue;
    longest = own->View().size();
    *device = handle;
  }
  if (longest == 0) return Status::NotFound;
  *path = reinterpret_cast<const efi::DevicePathNode*>(reinterpret_cast<const uint8_t*>(*path) +
                                                       longest - sizeof(efi::DevicePathNode));
  return Status::Success;
}

Status FakeHandles::Open(efi::Handle handle, const Guid* guid, void** interface, efi::Handle agent,
                         efi::Handle controller, uint32_t attributes) {
  Entry* entry = Find(handle, *guid);
  if (!entry) return Exists(handle) ? Status::Unsupported : Status::InvalidParameter;
  if (attributes != efi::kOpenTestProtocol) *interface = entry->interface;
  if (agent) entry->opens.push_back({agent, controller, attributes, 1});
  return Status::Success;
}

Status FakeHandles::Close(efi::Handle handle, const Guid* guid, efi::Handle agent,
                          efi::Handle controller) {
  Entry* entry = Find(handle, *guid);
  const auto is_own = [&](const efi::OpenProtocolInformationEntry& open) {
    return open.agent_handle == agent && open.controller_handle == controller;
  };
  return entry && std::erase_if(entry->opens, is_own) ? Status::Success : Status::NotFound;
}

Status FakeHandles::OpenInformation(efi::Handle handle, const Guid* guid,
                                    efi::OpenProtocolInformationEntry** entries, size_t* count) {
  const Entry* entry = Find(handle, *guid);
  return entry ? GiveArray(entry->opens, entries, count) : Status::NotFound;
}

Status FakeHandles::ProtocolsPerHandle(efi::Handle handle, Guid*** guids, size_t* count) {
  std::vector<Guid*> found;
  for (auto& [serial, entry] : entries_) {
    if (entry.handle == handle) found.push_back(&entry.guid);
  }
  return found.empty() ? Status::InvalidParameter : GiveArray(found, guids, count);
}

Status FakeHandles::Connect(efi::Handle controller, efi::Handle*, const efi::DevicePathNode*,
                            bool) {
  connected.push_back(controller);
  return on_connect ? on_connect(controller) : Status::NotFound;
}

Status FakeHandles::Disconnect(efi::Handle controller, efi::Handle, efi::Handle) {
  return Exists(controller) ? Status::Success : Status::InvalidParameter;
}

bool FakeHandles::Exists(efi::Handle handle) const {
  return std::ranges::any_of(entries_, [&](auto& entry) { return entry.second.handle == handle; });
}

FakeHandles::Entry* FakeHandles::Find(efi::Handle handle, const Guid& guid) {
  for (auto& [serial, entry] : entries_) {
    if (entry.handle == handle && entry.guid == guid) return &entry;
  }
  return nullptr;
}

FakeHandles::Entry* FakeHandles::NextFor(Registration& registration) {
  for (auto& [serial, entry] : entries_) {
    if (serial <= registration.last_seen || entry.guid != registration.guid) continue;
    registration.last_seen = serial;
    return &entry;
  }
  return nullptr;
}

std::vector<efi::Handle> FakeHandles::Search(efi::SearchType search, const Guid* guid, void* key) {
  std::vector<efi::Handle> found;
  if (search == efi::SearchType::ByRegisterNotify) {
    if (const Entry* entry = NextFor(*static_cast<Registration*>(key))) found = {entry->handle};
    return found;
  }
  for (const auto& [serial, entry] : entries_) {
    const bool matches = search == efi::SearchType::AllHandles || entry.guid == *guid;
    if (matches && std::ranges::count(found, entry.handle) == 0) found.push_back(entry.handle);
  }
  return found;
}

void FakeHandles::Announce(const Guid& guid) {
  // By index, since a notification may register another.
  for (size_t i = 0, count = registrations_.size(); i < count; ++i) {
    if (registrations_[i].guid == guid) Firmware().events.SignalEvent(registrations_[i].event);
  }
}
