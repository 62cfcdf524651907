// What the model asks of the HII database.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/model.h"
#include "platform/base/device_path.h"
#include "platform/uefi/hii.h"

std::vector<efi::HiiHandle> ListPackageLists();
// Nothing when the package list holds no form set.
std::optional<FormSetEntry> ExportFormPackage(efi::HiiHandle handle);

// Whether the package list is still in the database, with or without a driver handle.
bool IsPublished(efi::HiiHandle handle);
// These are about the driver that published a package list; nothing for a list without one.
std::optional<DevicePath> GetFormSetDevicePath(efi::HiiHandle handle);
efi::HiiConfigAccess* GetConfigAccess(efi::HiiHandle handle);
