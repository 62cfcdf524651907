/*
 * Sets up the simulated security devices at start: the sensor hub with its forms, a password
 * protocol for SATA disks and the list of key store states. The hub starts before the health
 * drivers are counted, so that the count includes it.
 */
#include <deque>

#include "board/security/secured_drive.h"
#include "board/security/sensor_hub.h"
#include "platform/base/protocols.h"
#include "platform/base/variables.h"
#include "platform/protocols/key_store_states.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/storage.h"

extern const ByteView kSensorHubForms;

namespace {

constexpr size_t kIdentifySize = 512;
constexpr size_t kModelOffset = 54;
constexpr size_t kModelLength = 40;

// IDENTIFY data has the two characters of each word swapped.
std::u16string ModelOf(ByteView identify) {
  std::u16string model;
  // With i ^ 1, the first character comes from byte 55, the second from 54, and so on in pairs.
  for (size_t i = 0; i < kModelLength; ++i) model.push_back(identify[kModelOffset + (i ^ 1)]);
  return model;
}

void SecureSataDisks() {
  // Each drive installs its own address on the disk's handle. A deque does not move its elements
  // as it grows, and being static it outlives this call.
  static std::deque<SecuredDrive> drives;
  for (const efi::Handle disk : LocateHandles(efi::DiskInfo::kGuid)) {
    auto* info = HandleProtocol<efi::DiskInfo>(disk);
    Bytes identify(kIdentifySize);
    uint32_t size = kIdentifySize;
    uint32_t port = 0;
    uint32_t multiplier_port = 0;
    if (info->interface == efi::DiskInfo::kAhciInterface &&
        !IsError(info->Identify(info, identify.data(), &size)) &&
        !IsError(info->WhichIde(info, &port, &multiplier_port))) {
      drives.emplace_back(disk, port, ModelOf(identify));
    }
  }
}

// Setup works the finer states out only after defaults were loaded or changes discarded.
void WriteKeyStoreStates() {
  std::vector<KeyStoreState> states;
  for (const KeyStore& store : kKeyStores) {
    const bool exists = ReadVariableCopy(store.name, store.vendor).has_value();
    states.push_back(exists ? KeyStoreState::Present : KeyStoreState::Absent);
  }
  WriteVariable(kKeyStoreStatesName, kKeyStoreStatesGuid, efi::kVariableBootServiceAccess,
                ElementBytes(states));
}

}  // namespace

Status ImageMain(efi::Handle) {
  // Static because its protocols stay installed after ImageMain returns.
  static SensorHub sensor_hub;
  sensor_hub.Start(kSensorHubForms);
  CountHealthDrivers();
  SecureSataDisks();
  WriteKeyStoreStates();
  return Status::Success;
}
