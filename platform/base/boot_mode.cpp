#include "platform/base/boot_mode.h"

#include "platform/base/firmware.h"

namespace {

// The start of the first record of the HOB list.
struct HandOffRecord {
  static constexpr uint16_t kType = 1;

  uint16_t type;
  uint16_t length;
  uint32_t reserved;
  uint32_t version;
  BootMode boot_mode;
};
static_assert(offsetof(HandOffRecord, boot_mode) == 12);

}  // namespace

BootMode GetBootMode() {
  const auto* record = static_cast<const HandOffRecord*>(FindConfigurationTable(efi::kHobListGuid));
  const bool valid =
      record && record->type == HandOffRecord::kType && record->length >= sizeof(HandOffRecord);
  return valid ? record->boot_mode : BootMode::FullConfiguration;
}
