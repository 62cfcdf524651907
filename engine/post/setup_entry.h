// What the rest of the firmware gets to hear when setup is entered.
#pragma once

// Announces setup and runs the setup-entry hook, which asks for the administrator password. Only
// the first call of a boot does anything.
void NotifySetupEntry();

// Tells the platform's loader service of it. A member of that hook.
void CallOsLoaderPlatformProtocol();
