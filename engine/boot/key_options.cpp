#include "engine/boot/key_options.h"

#include <algorithm>

#include "engine/boot/option_formats.h"
#include "platform/base/debug.h"
#include "platform/base/firmware.h"
#include "platform/base/variables.h"

namespace {

// The firmware's own boot manager usually announces it already; writing the same bytes again
// would still cost it a search of its store.
void AnnounceKeySupport() {
  constexpr char16_t kName[] = u"BootOptionSupport";
  constexpr uint32_t kKeyOptions = 0x1;
  uint32_t attributes = efi::kVariableBsRt;
  const auto stored = ReadVariableCopy(kName, efi::kGlobalVariableGuid, &attributes);
  const uint32_t support = (stored ? LoadUnsigned(*stored) : 0) | kKeyOptions;
  if (stored && SameBytes(*stored, BytesOf(support))) return;
  WriteVariable(kName, efi::kGlobalVariableGuid, attributes, BytesOf(support));
}

// 0 when the option does not exist.
uint32_t BootOptionCrc(uint16_t number) {
  const auto bytes = ReadVariableCopy(BootOptionVariableName(number), efi::kGlobalVariableGuid);
  uint32_t crc = 0;
  if (bytes) BootServices().CalculateCrc32(bytes->data(), bytes->size(), &crc);
  return crc;
}

}  // namespace

void ScanKeyOptions() {
  LoadOptions().keys.clear();
  AnnounceKeySupport();
  for (const VariableName& variable : ListVariables()) {
    if (variable.vendor == efi::kGlobalVariableGuid) LoadKeyOption(variable.name);
  }
}

void LoadKeyOption(std::u16string_view name) {
  const auto number = ParseOptionNumber(name, u"Key");
  auto& keys = LoadOptions().keys;
  if (!number || std::ranges::count(keys, *number, &KeyOptionRecord::number) != 0) return;
  auto key = ParseKeyOption(ReadVariableCopy(name, efi::kGlobalVariableGuid).value_or(Bytes()));
  if (!key) {
    DebugPrint("%s is malformed and is ignored\n", name);
    return;
  }
  key->number = *number;
  if (key->boot_option_crc != 0 && key->boot_option_crc == BootOptionCrc(key->boot_option)) {
    keys.push_back(*key);
  }
}
