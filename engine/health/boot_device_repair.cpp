// Repairing the controller behind a boot option that failed to load.
#include <algorithm>

#include "engine/health/driver_health.h"
#include "platform/base/pool.h"
#include "platform/base/protocols.h"
#include "platform/uefi/hii.h"

namespace {

// The opens by drivers and by child controllers, of all protocols on the handle.
std::vector<efi::OpenProtocolInformationEntry> DriverOpens(efi::Handle handle) {
  std::vector<efi::OpenProtocolInformationEntry> opens;
  Guid** protocols = nullptr;
  size_t protocol_count = 0;
  if (IsError(BootServices().ProtocolsPerHandle(handle, &protocols, &protocol_count))) return opens;
  const PoolPtr<Guid*> protocols_owner(protocols);
  for (const Guid* protocol : std::span(protocols, protocol_count)) {
    efi::OpenProtocolInformationEntry* entries = nullptr;
    size_t count = 0;
    if (IsError(BootServices().OpenProtocolInformation(handle, protocol, &entries, &count)))
      continue;
    const PoolPtr<efi::OpenProtocolInformationEntry> entries_owner(entries);
    for (const auto& entry : std::span(entries, count)) {
      if (entry.attributes & (efi::kOpenByDriver | efi::kOpenByChildController)) {
        opens.push_back(entry);
      }
    }
  }
  return opens;
}

bool IsControllerBelow(efi::Handle handle, efi::Handle target) {
  std::vector<efi::Handle> reached = {handle};
  for (size_t next = 0; next < reached.size(); ++next) {
    for (const auto& open : DriverOpens(reached[next])) {
      if (open.agent_handle == target || open.controller_handle == target) return true;
      if (std::ranges::count(reached, open.agent_handle) == 0) reached.push_back(open.agent_handle);
    }
  }
  return false;
}

std::optional<efi::HealthStatus> HealthOf(efi::DriverHealth* health, efi::Handle controller) {
  efi::HealthStatus status{};
  if (!health ||
      IsError(health->GetHealthStatus(health, controller, nullptr, &status, nullptr, nullptr))) {
    return std::nullopt;
  }
  return status;
}

bool IsManagedByDriverHealth(efi::Handle controller) {
  return std::ranges::any_of(LocateHandles(efi::DriverHealth::kGuid), [&](efi::Handle driver) {
    return IsControllerBelow(driver, controller);
  });
}

// The protocol usually sits on the driver's handle, but may be on the controller's own.
efi::DriverHealth* FindHealthProtocol(efi::Handle controller) {
  for (const efi::Handle driver : LocateHandles(efi::DriverHealth::kGuid)) {
    auto* health = HandleProtocol<efi::DriverHealth>(driver);
    if (HealthOf(health, controller)) return health;
  }
  return IsManagedByDriverHealth(controller) ? HandleProtocol<efi::DriverHealth>(controller)
                                             : nullptr;
}

}  // namespace

Status RepairBootDeviceController(const DevicePath& path) {
  const auto device = LocateDevice(efi::DevicePathNode::kGuid, path);
  if (!device) return Status::NotFound;
  efi::DriverHealth* health = FindHealthProtocol(device->handle);
  const auto status = HealthOf(health, device->handle);
  if (!status) return Status::Unsupported;
  if (!IsProtocolInstalled(efi::FormBrowser2::kGuid)) return Status::NotFound;

  if (status == efi::HealthStatus::RepairRequired &&
      IsError(health->Repair(health, device->handle, nullptr, nullptr))) {
    return Status::Unsupported;
  }
  return HealthOf(health, device->handle) == efi::HealthStatus::Healthy ? Status::Success
                                                                        : Status::Unsupported;
}
