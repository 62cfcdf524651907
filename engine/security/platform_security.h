// Hook members that keep setup's view of Secure Boot, the TPM and the CSM up to date.
#pragma once

void UpdateSecureBootState();
void UpdatePcrBankSettings();
void WatchCsmPolicy();
