#include "board/forms/user_profiles.h"

#include <algorithm>

#include "forms/setup_forms.h"
#include "platform/base/pool.h"
#include "platform/base/protocols.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/setup_services.h"

namespace {

constexpr FormVariable kSavedVariables[] = {
    setup_forms::kSetup,           setup_forms::kDuvo,
    setup_forms::kSetupLedData,    setup_forms::kVARSTORE_OCMR_SETTINGS_NAME,
    setup_forms::kNetworkStackVar, setup_forms::kSecureBootSetup};

struct ProfileHeader {
  uint32_t crc = 0;  // Of all that follows it.
  Guid platform = setup_forms::kGuid;
  uint32_t processor_family = 0;
  uint32_t version = 1;  // To be raised when a setting moves.
};

ProfileHeader HeaderOfThisMachine() {
  constexpr uint32_t kSignatureLeaf = 1;
  constexpr uint32_t kFamilyBits = 0x0FF00F00;
  return {.processor_family = Cpuid(kSignatureLeaf).eax & kFamilyBits};
}

uint32_t CrcOf(ByteView profile) {
  const ByteView covered = profile.subspan(sizeof(uint32_t));
  uint32_t crc = 0;
  BootServices().CalculateCrc32(covered.data(), covered.size(), &crc);
  return crc;
}

// The bytes in setup's value cache; nothing unless all the variables are there in full.
std::optional<std::vector<MutableByteView>> CachedSettings() {
  const auto* setup = LocateProtocol<SetupServicesProtocol>();
  std::vector<MutableByteView> settings;
  for (const FormVariable& variable : kSavedVariables) {
    void* data = nullptr;
    size_t size = 0;
    const std::u16string name(variable.name);
    if (IsError(setup->FindVariableByName(name.c_str(), &variable.guid, &data, &size)) ||
        size < variable.contents.size()) {
      return std::nullopt;
    }
    settings.emplace_back(static_cast<uint8_t*>(data), variable.contents.size());
  }
  return settings;
}

Bytes Produce(const std::vector<MutableByteView>& settings) {
  Bytes profile;
  AppendValue(profile, HeaderOfThisMachine());
  for (const ByteView bytes : settings) AppendBytes(profile, bytes);
  StoreAt(profile, 0, CrcOf(profile));
  return profile;
}

ProfileResult Load(ByteView profile, const std::vector<MutableByteView>& settings) {
  const ProfileHeader ours = HeaderOfThisMachine();
  const auto header = LoadAt<ProfileHeader>(profile, 0);
  if (!header || header->crc != CrcOf(profile)) return ProfileResult::Damaged;
  if (header->platform != ours.platform) return ProfileResult::OtherPlatform;
  if (header->processor_family != ours.processor_family) return ProfileResult::OtherProcessorFamily;
  if (header->version != ours.version) return ProfileResult::OtherVersion;
  if (profile.size() != Produce(settings).size()) return ProfileResult::Damaged;

  ByteView rest = profile.subspan(sizeof(ProfileHeader));
  for (const MutableByteView bytes : settings) {
    CopyPadded(bytes, rest);
    rest = rest.subspan(bytes.size());
  }
  return ProfileResult::Success;
}

int64_t EFIAPI ServeProfile(ProfileMode mode, uint64_t* size, void** buffer) {
  ProfileResult result = ProfileResult::Failed;
  const auto settings = CachedSettings();
  if (settings && mode == ProfileMode::Load) {
    result = Load({static_cast<const uint8_t*>(*buffer), *size}, *settings);
  } else if (settings) {
    const Bytes profile = Produce(*settings);
    *size = profile.size();
    *buffer = CopyToPool(profile);
    if (*buffer) result = ProfileResult::Success;
  }
  return static_cast<int64_t>(result);
}

}  // namespace

void OpenUserProfiles() {
  if (auto* setup = LocateProtocol<SetupServicesProtocol>()) setup->LaunchUserProfile(ServeProfile);
}
