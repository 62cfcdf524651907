#include "engine/security/platform_security.h"

void UpdateSecureBootState() {}
void UpdatePcrBankSettings() {}
void WatchCsmPolicy() {}
