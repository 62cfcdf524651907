// Sections of the files in the machine's firmware volumes.
#pragma once

#include "platform/base/pool.h"
#include "platform/uefi/firmware_volume.h"

// From the volume on one handle.
std::optional<PoolBuffer> ReadFvSection(efi::Handle volume, const Guid& file, efi::SectionType type,
                                        size_t instance = 0);

// The file's first raw section, from the first volume that has it.
std::optional<PoolBuffer> ReadFvRawSection(const Guid& file);
