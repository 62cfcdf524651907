// Makes OVMF's variable services behave like those of a board that was built around this setup.
#pragma once

// Until boot services end:
// - "PlatformLangCodes" lists the languages of setup, not OVMF's;
// - "OsIndicationsSupported", which OVMF locks, accepts a write;
// - "Timeout" and "PlatformLang", which OVMF overwrites on every boot, are copied when they are
//   written. This call puts the copies back, or on a new machine the defaults.
void WrapVariableServices();
