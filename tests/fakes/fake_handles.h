// The handle database: protocols, their notifications and who has opened them.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "platform/base/device_path.h"
#include "platform/uefi/boot_services.h"

class FakeHandles {
 public:
  static void Serve(efi::BootServices& table);

  // These install on `handle`, or on a new one, and return it. The interface stays the caller's.
  efi::Handle Add(const Guid& guid, const void* interface, efi::Handle handle = nullptr);
  template <typename Protocol>
  efi::Handle Add(const Protocol& interface, efi::Handle handle = nullptr) {
    return Add(Protocol::kGuid, &interface, handle);
  }
  efi::Handle AddPath(const DevicePath& path, efi::Handle handle = nullptr);

  // How often the protocol was installed, which also counts the signals of a named event.
  size_t InstallCount(const Guid& guid) const;

  std::vector<Guid> installed;  // In order.
  std::vector<efi::Handle> connected;
  std::function<Status(efi::Handle controller)> on_connect;
  // An error from it refuses the installation.
  std::function<Status(const Guid& protocol)> on_install;

 private:
  struct Entry {
    efi::Handle handle;
    Guid guid;
    void* interface;
    std::vector<efi::OpenProtocolInformationEntry> opens;
  };

  struct Registration {
    Guid guid;
    efi::Event event;
    uint64_t last_seen = 0;
  };

  Status Install(efi::Handle* handle, const Guid* guid, efi::InterfaceType, void* interface);
  Status Reinstall(efi::Handle handle, const Guid* guid, void* old_interface, void* new_interface);
  Status Uninstall(efi::Handle handle, const Guid* guid, void* interface);
  Status HandleProtocol(efi::Handle handle, const Guid* guid, void** interface);
  Status RegisterNotify(const Guid* guid, efi::Event event, void** registration);
  Status LocateHandle(efi::SearchType search, const Guid* guid, void* key, size_t* size,
                      efi::Handle* buffer);
  Status LocateHandleBuffer(efi::SearchType search, const Guid* guid, void* key, size_t* count,
                            efi::Handle** buffer);
  Status LocateProtocol(const Guid* guid, void* registration, void** interface);
  Status LocateDevicePath(const Guid* guid, const efi::DevicePathNode** path, efi::Handle* device);
  Status Open(efi::Handle handle, const Guid* guid, void** interface, efi::Handle agent,
              efi::Handle controller, uint32_t attributes);
  Status Close(efi::Handle handle, const Guid* guid, efi::Handle agent, efi::Handle controller);
  Status OpenInformation(efi::Handle handle, const Guid* guid,
                         efi::OpenProtocolInformationEntry** entries, size_t* count);
  Status ProtocolsPerHandle(efi::Handle handle, Guid*** guids, size_t* count);
  Status Connect(efi::Handle controller, efi::Handle*, const efi::DevicePathNode*, bool);
  Status Disconnect(efi::Handle controller, efi::Handle, efi::Handle);

  bool Exists(efi::Handle handle) const;
  Entry* Find(efi::Handle handle, const Guid& guid);
  Entry* NextFor(Registration& registration);
  std::vector<efi::Handle> Search(efi::SearchType search, const Guid* guid, void* key);
  void Announce(const Guid& guid);

  std::map<uint64_t, Entry> entries_;  // By the order of installation.
  std::deque<Registration> registrations_;
  std::deque<DevicePath> paths_;
  uintptr_t last_handle_ = 0x1000;
  uint64_t last_serial_ = 0;
};
