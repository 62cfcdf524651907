// The hook members through which the platform takes part in a boot.
#pragma once

void CallBeforeBootPlatformProtocol();
void CallAfterBootPlatformProtocol();
// Starts the loader that the platform asks for, from every fixed disk that has it.
void LaunchOsLoaderOnRequest();
// Notes that the boot menu was used, and boots the choice.
void OnBootPopupSelected();

// Copies the ACPI and SMBIOS entry points to the legacy region, for loaders that search there.
void HandOverAcpiPointer();
// Wipes that ACPI pointer before a legacy boot, which brings its own.
void ClearLegacyRegion();
// Gives the other devices of a legacy option their turn after the first has failed.
void RetryLegacyBoot();
