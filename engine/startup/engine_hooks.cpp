#include "engine/startup/engine_hooks.h"

#include <algorithm>

#include "engine/base/defaults.h"
#include "engine/base/model.h"
#include "engine/boot/boot_flow.h"
#include "engine/post/post_messages.h"
#include "platform/base/debug.h"
#include "platform/base/protocols.h"
#include "platform/base/variables.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/ata_bus.h"

namespace {

void ApplyOsIndications() {
  constexpr uint64_t kBootToFirmwareUi = 1;
  constexpr char16_t kName[] = u"OsIndications";
  const Guid& global = efi::kGlobalVariableGuid;
  if (IsError(WriteVariable(u"OsIndicationsSupported", global, efi::kVariableBsRt,
                            BytesOf(kBootToFirmwareUi)))) {
    return;
  }
  uint32_t attributes = 0;
  auto indications = ReadVariableCopy(kName, global, &attributes);
  if (!indications) {
    WriteVariable(kName, global, efi::kVariableNvBsRt, BytesOf(uint64_t{0}));
  } else if (LoadUnsigned(*indications) & kBootToFirmwareUi) {
    WriteBootFlowVariable(BootFlowCondition::FirmwareUi);
    indications->front() &= ~kBootToFirmwareUi;
    WriteVariable(kName, global, attributes, *indications);
  }
}

struct FormKey {
  bool operator==(const FormKey&) const = default;

  Guid form_set;
  uint16_t form_id;
};

// These become children of the root page.
constexpr FormKey kRootForms[] = {
    {kMainFormSetGuid, 0x2713}, {kMainFormSetGuid, 0x2714}, {kMainFormSetGuid, 0x2719},
    {kMainFormSetGuid, 0x271A}, {kMainFormSetGuid, 0x271D}, {kMainFormSetGuid, 0x271F},
    {kMainFormSetGuid, 0x2721}, {kMainFormSetGuid, 0x2722}, {Guid{}, 0},
};

// These get neither a tab nor a link.
constexpr FormKey kTopLevelForms[] = {
    {kMainFormSetGuid, 0x2711},
    {kMainFormSetGuid, 0x2723},
    {"941BC855-BF7E-4FCB-882F-7AEAD15C9D47"_guid, 0},
    {Guid{}, 0},
};

bool IsAmong(std::span<const FormKey> forms, const PageRecord& page) {
  return std::ranges::find(forms, FormKey{GetFormSetGuid(page), page.form_id}) != forms.end();
}

bool StaysUnlockedOverReset(const AtaDevice& device) {
  constexpr uint16_t kNotSata = 0xFFFF;
  constexpr uint16_t kPreservesSettings = 0x40;
  constexpr uint16_t kSecurityEnabled = 0x02;
  constexpr uint16_t kLocked = 0x04;
  return device.sata_capabilities != kNotSata && (device.sata_features & kPreservesSettings) &&
         (device.security_status & (kSecurityEnabled | kLocked)) == kSecurityEnabled;
}

void DisableSettingsPreservation(AtaBusProtocol& bus) {
  constexpr uint8_t kSetFeatures = 0xEF;
  constexpr uint8_t kDisableSataFeature = 0x90;
  constexpr uint16_t kSettingsPreservation = 6;
  constexpr size_t kMaxDevices = 1024;

  AtaListLink* link = bus.devices.next;
  for (size_t count = 0; link && link != &bus.devices && count < kMaxDevices; ++count) {
    auto* device =
        reinterpret_cast<AtaDevice*>(reinterpret_cast<uint8_t*>(link) - offsetof(AtaDevice, link));
    link = link->next;
    if (!StaysUnlockedOverReset(*device)) continue;
    AtaCommand command{};
    command.command = kSetFeatures;
    command.features = kDisableSataFeature;
    command.count = kSettingsPreservation;
    bus.ExecuteNonDataCommand(device, &command);
  }
}

}  // namespace

void OnEngineStart() {
  PostArea() = {.bottom = kFallbackTextSize.rows, .right = kFallbackTextSize.columns};
  ApplyOsIndications();
}

void AdjustSetupPages() {
  for (PageRecord& page : Model().pages) {
    if (IsAmong(kRootForms, page)) page.parent_page = kRootPage;
    if (IsAmong(kTopLevelForms, page)) {
      page.flags = (page.flags | PageRecord::kDynamicTopLevel) & ~PageRecord::kAttached;
    }
  }
}

void LoadDefaultsHandler(const ValueCache& defaults, const MessageRecord* confirmation) {
  LoadDefaultValues(defaults, confirmation);
}

void CountSetupUpdates() {
  constexpr char16_t kName[] = u"SetUpdateCountVar";
  constexpr Guid kGuid = "81C76078-BFDE-4368-9790-570914C01A65"_guid;
  const uint32_t count = ReadVariableAs<uint32_t>(kName, kGuid).value_or(0) + 1;
  const Status status = WriteVariable(kName, kGuid, efi::kVariableNvBsRt, BytesOf(count));
  if (IsError(status)) DebugPrint("Cannot save \"%s\": %r\n", kName, status);
}

void ClearExtendedCmosFlag() {
  constexpr uint16_t kIndexPort = 0x72;
  constexpr uint16_t kDataPort = 0x73;
  constexpr uint8_t kFlagRegister = 0x84;
  constexpr uint8_t kFlag = 0x02;
  WritePort(kIndexPort, kFlagRegister);
  WritePort<uint8_t>(kDataPort, ReadPort<uint8_t>(kDataPort) & ~kFlag);
}

void DisableSataSettingsPreservation() {
  for (const efi::Handle handle : LocateHandles(AtaBusProtocol::kGuid)) {
    if (auto* bus = HandleProtocol<AtaBusProtocol>(handle)) DisableSettingsPreservation(*bus);
  }
}
