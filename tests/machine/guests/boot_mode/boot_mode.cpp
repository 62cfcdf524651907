// Stands in for the first phase of a firmware that was reset with an update capsule in memory. The
// capsule is the board setting "capsule". With the setting "boot-mode" at "recovery", the machine
// starts in recovery instead.

#include "platform/base/boot_mode.h"
#include "board/support/board_settings.h"
#include "platform/base/firmware.h"
#include "platform/base/pool.h"
#include "platform/base/variables.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/hob.h"

Status ImageMain(efi::Handle) {
  constexpr size_t kBootModeOffset = 12;
  constexpr uint64_t kBootToFirmwareUi = 1;
  const auto* first = static_cast<const uint8_t*>(FindConfigurationTable(efi::kHobListGuid));
  const uint8_t* end = first;
  while (reinterpret_cast<const efi::HobHeader*>(end)->type != efi::HobHeader::kEndOfList) {
    end += reinterpret_cast<const efi::HobHeader*>(end)->length;
  }

  Bytes list(first, end);
  const bool recovery = BoardSetting("boot-mode") == "recovery";
  StoreAt(list, kBootModeOffset, recovery ? BootMode::Recovery : BootMode::FlashUpdate);
  const std::string capsule = BoardSetting("capsule").value_or("");
  AppendValue(list, efi::CapsuleHob{{efi::HobHeader::kCapsule, sizeof(efi::CapsuleHob)},
                                    reinterpret_cast<uintptr_t>(CopyToPool(ElementBytes(capsule))),
                                    capsule.size()});
  AppendBytes(list, {end, sizeof(efi::HobHeader)});
  BootServices().InstallConfigurationTable(&efi::kHobListGuid, CopyToPool(list));
  // The boot flow does not look at the boot mode.
  return WriteVariable(u"OsIndications", efi::kGlobalVariableGuid, efi::kVariableNvBsRt,
                       BytesOf(kBootToFirmwareUi));
}
