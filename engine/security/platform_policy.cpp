// The bytes of "Setup" that follow from the TPM and from Secure Boot.
#include <algorithm>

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

constexpr Guid kPcrBitmapGuid = "70FFF0FF-A543-45B9-8BE3-1BDB90412080"_guid;
constexpr uint64_t kTpmAccessRegister = 0xFED40000;
constexpr uint8_t kNothingAnswers = 0xFF;

// Bytes of "Setup".
constexpr size_t kTpmFlag = 0x12;
constexpr size_t kFirstSupportedBank = 0x1C;
constexpr size_t kFirstActiveBank = 0x21;
constexpr size_t kPcrBankCount = 5;
constexpr size_t kTpmSupport = 40;
constexpr size_t kCsmChoice = 432;  // 0 is automatic.
constexpr size_t kCsmState = 433;
constexpr size_t kFirstRomPolicy = 438;

constexpr uint8_t kCsmOn = 1;
constexpr uint8_t kCsmOff = 2;
constexpr uint8_t kAutomaticRomPolicies[] = {0, 5, 5, 2, 5};

struct CopiedSetting {
  uint8_t setup_offset;
  uint8_t tpm_offset;
};
constexpr CopiedSetting kCopiedSettings[] = {{0x14, 0x13}, {0x11, 0x03}, {0x09, 0x04}, {0x10, 0x08},
                                             {0x0A, 0x09}, {0x0B, 0x0A}, {0x0C, 0x0B}, {0x0E, 0x0C},
                                             {0x0F, 0x0D}, {0x13, 0x0E}, {0x19, 0x17}};

// Empty outside setup.
MutableByteView CachedVariable(const char16_t* name, const Guid& vendor) {
  const auto* services = LocateProtocol<SetupServicesProtocol>();
  void* data = nullptr;
  size_t size = 0;
  if (!services || IsError(services->FindVariableByName(name, &vendor, &data, &size))) return {};
  return {static_cast<uint8_t*>(data), size};
}

void SetSetupByte(size_t offset, uint8_t value) {
  SetQuestionValue(VariableIndex::Setup, offset, BytesOf(value));
}

void EFIAPI OnCsmPolicyNotify(efi::Event, void*) {
  PlatformSecurityState& state = PlatformSecurity();
  CloseEventAndClear(state.csm_watch);
  const MutableByteView setup = CachedVariable(kSetupName, kSetupGuid);
  const MutableByteView secure_boot = CachedVariable(u"SecureBootSetup", kMainFormSetGuid);
  if (!Fits(setup.size(), kFirstRomPolicy, sizeof(kAutomaticRomPolicies)) || secure_boot.empty()) {
    return;
  }

  setup[kCsmState] = setup[kCsmChoice];
  if (setup[kCsmChoice] == 0) {
    setup[kCsmState] = secure_boot[0] == 1 && !state.csm_forced ? kCsmOff : kCsmOn;
    std::ranges::copy(kAutomaticRomPolicies, &setup[kFirstRomPolicy]);
  }
  // The default orders were made without the legacy devices.
  if (state.csm_state == kCsmOff && setup[kCsmState] == kCsmOn) {
    DeleteVariable(u"DefaultBootOrder", kDefaultBootOrderGuid);
    DeleteVariable(u"DefaultLegacyDevOrder", kDefaultLegacyOrderGuid);
  }
}

}  // namespace

void UpdatePcrBankSettings() {
  const auto tpm_support = LoadAt<uint8_t>(CachedVariable(kSetupName, kSetupGuid), kTpmSupport);
  const auto* tpm = LocateProtocol<Tpm2DataProtocol>();
  if (!tpm_support || !tpm) return;

  for (const auto [setup_offset, tpm_offset] : kCopiedSettings) {
    SetSetupByte(setup_offset, tpm->settings[tpm_offset]);
  }
  SetSetupByte(kTpmFlag,
               *tpm_support != 0 && ReadMmio<uint8_t>(kTpmAccessRegister) == kNothingAnswers);

  const uint8_t supported_banks = ReadVariableByte(u"PCRBitmap", kPcrBitmapGuid, 0).value_or(0);
  for (size_t bank = 0; bank < kPcrBankCount; ++bank) {
    const auto bit = static_cast<uint8_t>(1 << bank);
    const uint8_t active = tpm->active_pcr_banks & bit;
    SetSetupByte(kFirstSupportedBank + bank, supported_banks & bit);
    // The forms expect each bank's own bit, but 1 for the last active one.
    SetSetupByte(kFirstActiveBank + bank, bank + 1 < kPcrBankCount ? active : active != 0);
  }
}

void WatchCsmPolicy() {
  PlatformSecurityState& state = PlatformSecurity();
  DeleteVariable(u"VgaNotFoundFlag", kSetupGuid);
  state.csm_state = ReadVariableByte(kSetupName, kSetupGuid, kCsmState).value_or(kCsmOn);
  state.csm_forced = ReadVariableCopy(u"ForceCsmEnable", kSetupGuid).has_value();
  // An earlier run that saved nothing has left its watch.
  if (!state.csm_watch) WatchProtocol(state.csm_watch, kBeforeSaveEvent, OnCsmPolicyNotify);
}
