// The bytes of "Setup" that follow from the TPM and from Secure Boot.
#include <algorithm>

#include "engine/base/board_forms.h"
#include "engine/base/defaults.h"
#include "engine/base/model.h"
#include "engine/base/platform_security.h"
#include "engine/base/save.h"
#include "platform/base/events.h"
#include "platform/base/protocols.h"
#include "platform/base/variables.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/engine_variables.h"
#include "platform/protocols/platform_security.h"
#include "platform/protocols/setup_services.h"

namespace {

using board_forms::SecureBootSetupBytes;
using board_forms::SetupBytes;

constexpr Guid kPcrBitmapGuid = "70FFF0FF-A543-45B9-8BE3-1BDB90412080"_guid;
constexpr uint64_t kTpmAccessRegister = 0xFED40000;
constexpr uint8_t kNothingAnswers = 0xFF;

// The variable that the platform's drivers know by these, and the forms by theirs.
static_assert(SetupBytes::kGuid == kSetupGuid);

constexpr size_t kPcrBankCount = SetupBytes::kSupportedPcrBanks.size;
static_assert(SetupBytes::kActivePcrBanks.size == kPcrBankCount);

constexpr uint8_t kCsmOn = 1;
constexpr uint8_t kCsmOff = 2;

struct SetupByte {
  NamedBytes<SetupBytes> name;
  uint8_t value;
};
// What the option ROMs may run when the compatibility module follows Secure Boot.
constexpr SetupByte kAutomaticRomPolicies[] = {{SetupBytes::kBootDeviceFilter, 0},
                                               {SetupBytes::kNetworkRomPolicy, 5},
                                               {SetupBytes::kStorageRomPolicy, 5},
                                               {SetupBytes::kVideoRomPolicy, 2},
                                               {SetupBytes::kOtherRomPolicy, 5}};
// The end of the bytes that the policy writes.
constexpr size_t CsmPolicyEnd() {
  size_t end = std::max(SetupBytes::kCsmState.End(), SetupBytes::kLaunchCsm.End());
  for (const SetupByte& policy : kAutomaticRomPolicies) end = std::max(end, policy.name.End());
  return end;
}
constexpr size_t kCsmPolicyEnd = CsmPolicyEnd();

struct CopiedSetting {
  NamedBytes<SetupBytes> setup_byte;
  uint8_t tpm_offset;
};
constexpr CopiedSetting kCopiedSettings[] = {
    {SetupBytes::kTpmData13, 0x13}, {SetupBytes::kTpmData03, 0x03}, {SetupBytes::kTpmData04, 0x04},
    {SetupBytes::kTpmData08, 0x08}, {SetupBytes::kTpmData09, 0x09}, {SetupBytes::kTpmData0A, 0x0A},
    {SetupBytes::kTpmData0B, 0x0B}, {SetupBytes::kTpmData0C, 0x0C}, {SetupBytes::kTpmData0D, 0x0D},
    {SetupBytes::kTpmData0E, 0x0E}, {SetupBytes::kTpmData17, 0x17}};

// Empty outside setup.
MutableByteView CachedVariable(const char16_t* name, const Guid& vendor) {
  const auto* services = LocateProtocol<SetupServicesProtocol>();
  void* data = nullptr;
  size_t size = 0;
  if (!services || IsError(services->FindVariableByName(name, &vendor, &data, &size))) return {};
  return {static_cast<uint8_t*>(data), size};
}

void SetSetupByte(NamedBytes<SetupBytes> byte, uint8_t value) {
  SetQuestionValue(VariableIndex::Setup, byte.offset, BytesOf(value));
}

void EFIAPI OnCsmPolicyNotify(efi::Event, void*) {
  PlatformSecurityState& state = PlatformSecurity();
  CloseEventAndClear(state.csm_watch);
  const MutableByteView setup = CachedVariable(kSetupName, kSetupGuid);
  const MutableByteView secure_boot =
      CachedVariable(SecureBootSetupBytes::kName, SecureBootSetupBytes::kGuid);
  if (setup.size() < kCsmPolicyEnd ||
      secure_boot.size() < SecureBootSetupBytes::kOperatingSystemType.End()) {
    return;
  }

  // 0 is automatic: on unless the operating system requires Secure Boot.
  uint8_t& csm_state = setup[SetupBytes::kCsmState.offset];
  csm_state = setup[SetupBytes::kLaunchCsm.offset];
  if (setup[SetupBytes::kLaunchCsm.offset] == 0) {
    const bool secure_os = secure_boot[SecureBootSetupBytes::kOperatingSystemType.offset] == 1;
    csm_state = secure_os && !state.csm_forced ? kCsmOff : kCsmOn;
    for (const auto [name, value] : kAutomaticRomPolicies) setup[name.offset] = value;
  }
  // The default orders were made without the legacy devices.
  if (state.csm_state == kCsmOff && csm_state == kCsmOn) {
    DeleteVariable(u"DefaultBootOrder", kDefaultBootOrderGuid);
    DeleteVariable(kDefaultLegacyOrderName, kDefaultLegacyOrderGuid);
  }
}

}  // namespace

void UpdatePcrBankSettings() {
  const auto tpm_support =
      LoadAt<uint8_t>(CachedVariable(kSetupName, kSetupGuid), SetupBytes::kTpmSupport);
  const auto* tpm = LocateProtocol<Tpm2DataProtocol>();
  if (!tpm_support || !tpm) return;

  for (const auto [setup_byte, tpm_offset] : kCopiedSettings) {
    SetSetupByte(setup_byte, tpm->settings[tpm_offset]);
  }
  SetSetupByte(SetupBytes::kTpmMissing,
               *tpm_support != 0 && ReadMmio<uint8_t>(kTpmAccessRegister) == kNothingAnswers);

  const uint8_t supported_banks = ReadVariableByte(u"PCRBitmap", kPcrBitmapGuid).value_or(0);
  for (size_t bank = 0; bank < kPcrBankCount; ++bank) {
    const auto bit = static_cast<uint8_t>(1 << bank);
    const uint8_t active = tpm->active_pcr_banks & bit;
    SetSetupByte(SetupBytes::kSupportedPcrBanks.Byte(bank), supported_banks & bit);
    // The forms expect each bank's own bit, but 1 for the last active one.
    SetSetupByte(SetupBytes::kActivePcrBanks.Byte(bank),
                 bank + 1 < kPcrBankCount ? active : active != 0);
  }
}

void WatchCsmPolicy() {
  PlatformSecurityState& state = PlatformSecurity();
  DeleteVariable(u"VgaNotFoundFlag", kSetupGuid);
  state.csm_state = ReadVariableByte(SetupBytes::kCsmState).value_or(kCsmOn);
  state.csm_forced = ReadVariableCopy(u"ForceCsmEnable", kSetupGuid).has_value();
  // An earlier run that saved nothing has left its watch.
  if (!state.csm_watch) WatchProtocol(state.csm_watch, kBeforeSaveEvent, OnCsmPolicyNotify);
}
