// The reader for NVAR store images, in which firmware keeps the default values of its variables.
#pragma once

#include <optional>
#include <string_view>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

// The newest data of a variable, as a part of `image`.
std::optional<ByteView> NvGetVariable(ByteView image, std::u16string_view name, const Guid& guid);
