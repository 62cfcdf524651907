// Fetches and decodes pictures, without caching. Each loader returns null when it cannot.
#pragma once

#include <cstdint>
#include <string_view>

#include "gfx/images/image.h"
#include "platform/uefi/guid.h"

Ref<Image> LoadImageFromPath(std::string_view path);
Ref<Image> LoadImageFromFvFile(const Guid& file);
Ref<Image> LoadImageFromImageSet(const Guid& set, uint16_t id);
