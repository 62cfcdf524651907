// Fetches and decodes pictures, without caching. Each loader returns null when it cannot.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "gfx/images/image.h"
#include "platform/base/bytes.h"
#include "platform/uefi/guid.h"

Ref<Image> LoadImageFromPath(std::string_view path);
Ref<Image> LoadImageFromFvFile(const Guid& file);
Ref<Image> LoadImageFromImageSet(const Guid& set, uint16_t id);
// The encoded picture, which belongs to the image set until it is released.
std::optional<ByteView> ReadImageFromImageSet(const Guid& set, uint16_t id);
