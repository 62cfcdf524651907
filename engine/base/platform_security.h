// Hook members that keep setup's view of Secure Boot, the TPM and the CSM up to date.
#pragma once

#include <array>

#include "platform/uefi/types.h"

using Sha256Digest = std::array<uint8_t, 32>;
using CertificateDigests = std::array<Sha256Digest, 2>;

struct PlatformSecurityState {
  CertificateDigests flagged_certificates{};

  // As they were when setup started.
  uint8_t csm_state = 0;
  bool csm_forced = false;
  efi::Event csm_watch = nullptr;
};

PlatformSecurityState& PlatformSecurity();

// Classifies the six key stores into "SecureVarPresent" and publishes it. A malformed store leaves
// everything as it is.
void UpdateSecureBootState();
// Puts the stored Secure Boot variables into the value cache.
void PublishSecureBootState();

// Copies what the TPM 2 driver knows into the cached "Setup".
void UpdatePcrBankSettings();

// Has the first save of this run bring the CSM settings in line with Secure Boot.
void WatchCsmPolicy();
