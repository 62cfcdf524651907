#include "board/forms/user_profiles.h"

#include <algorithm>

#include "board/forms/profile_format.h"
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

// To be raised when a setting moves.
constexpr uint32_t kProfileVersion = 1;

ProfileHeader HeaderOfThisMachine() {
  constexpr uint32_t kSignatureLeaf = 1;
  constexpr uint32_t kFamilyBits = 0x0FF00F00;
  return {.platform = setup_forms::kGuid,
          .processor_family = Cpuid(kSignatureLeaf).eax & kFamilyBits,
          .version = kProfileVersion};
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

// With the record of the bytes that this firmware's layout names, so that a later firmware that
// adds a setting can tell it from the settings that the profile holds.
Bytes Produce(const std::vector<MutableByteView>& settings) {
  const std::vector<ByteView> variables(settings.begin(), settings.end());
  std::vector<ByteView> named;
  for (const FormVariable& variable : kSavedVariables) named.push_back(variable.named);
  return WriteProfile(HeaderOfThisMachine(), variables, named);
}

// A setting that the profile's own firmware did not have keeps its current value.
void TakeSavedBytes(const FormVariable& variable, const ProfileVariable& saved,
                    MutableByteView setting) {
  for (size_t byte = 0; byte < std::min(setting.size(), saved.bytes.size()); ++byte) {
    if (HoldsStoredChoice(variable, saved.named, byte)) setting[byte] = saved.bytes[byte];
  }
}

// Setup checks what the profile changes as it checks a user's own changes, keeps what the firmware
// keeps itself, and takes all of it back when any of that is refused.
ProfileResult Load(ByteView profile, const std::vector<MutableByteView>& settings) {
  std::vector<size_t> sizes;
  for (const MutableByteView bytes : settings) sizes.push_back(bytes.size());
  const ProfileContents contents = ReadProfile(profile, HeaderOfThisMachine(), sizes);
  if (contents.result != ProfileResult::Success) return contents.result;
  for (size_t i = 0; i < settings.size(); ++i) {
    TakeSavedBytes(kSavedVariables[i], contents.variables[i], settings[i]);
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
