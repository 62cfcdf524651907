#include "board/simulation/memory_modules.h"

#include "board/support/board_variables.h"
#include "platform/base/debug.h"
#include "platform/base/variables.h"

namespace {

constexpr char16_t kProfileVariable[] = u"MemoryProfile";

struct MemoryProfile {
  std::u16string_view name;
  uint32_t mhz;
  uint32_t millivolts;
};

constexpr MemoryProfile kProfiles[] = {
    {u"DDR4-2933 16-18-18-36 1.35V", 2933, 1350},
    {u"DDR4-3200 16-18-18-38 1.35V", 3200, 1350},
};

}  // namespace

// The second slot of each channel is filled.
Status EFIAPI MemoryModules::GetInfo(size_t slot, DimmInfo* info) {
  if (slot != 1 && slot != 3) return Status::NotFound;
  *info = {.description = u"Halvex", .megabytes = 8192, .mhz = 2400};
  return Status::Success;
}

std::optional<uint32_t> MemoryModules::RestoreProfile() {
  SetProfile(ReadVariableByte(kProfileVariable, kBoardVariableGuid).value_or(profile_));
  if (profile_ == FeatureStateProtocol::kNoProfile) return std::nullopt;
  millivolts_ = kProfiles[profile_].millivolts;
  return kProfiles[profile_].mhz;
}

void MemoryModules::SelectProfile(uint8_t position) {
  DebugPrint("memory: select %d\n", position);
  SetProfile(position);
  WriteVariable(kProfileVariable, kBoardVariableGuid, efi::kVariableNvBs, BytesOf(profile_));
}

void MemoryModules::SetProfile(uint8_t position) {
  const bool known = position < std::size(kProfiles);
  profile_ = known ? position : FeatureStateProtocol::kNoProfile;
  CopyPadded(MutableBytesOf(protocol.name),
             known ? ElementBytes(kProfiles[position].name) : ByteView());
}
