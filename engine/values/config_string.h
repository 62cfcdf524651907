// The configuration strings in which values travel between the browser and a form set's driver.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

// "GUID=...&NAME=...&PATH=...".
std::u16string FormatConfigHeader(const Guid& guid, std::u16string_view name, ByteView device_path);
// The name in the header of a response about a store with this GUID.
std::optional<std::u16string> ReadConfigName(std::u16string_view response, const Guid& guid);
// "OFFSET=...&WIDTH=...".
std::u16string FormatOffsetWidth(size_t offset, size_t width);
// A block with all of `bytes`, in upper-case digits as the driver gets it at a save.
std::u16string FormatConfigBlock(ByteView bytes);
// The same in lower case, as BrowserCallback hands it out.
std::u16string BuildConfigResponse(ByteView bytes);
// The value of a name/value question: a number when it is at most 8 bytes wide, else a text.
std::u16string EncodeConfigValue(ByteView value);

// Whether a response has all the keywords that it needs, in their order.
bool ValidateConfigResponse(std::u16string_view response, bool name_value);

// Applies the blocks of a response, with or without its header, to `range`: the variable's bytes
// from `range_offset` on. Default values, which follow under a header of their own, are ignored.
// False when a block is malformed; `range` may then be half changed.
bool ParseConfigResponseValue(std::u16string_view response, size_t range_offset,
                              MutableByteView range);
// The `width` bytes that a response gives for one name.
std::optional<Bytes> DecodeNameValue(std::u16string_view response, std::u16string_view name,
                                     size_t width);
