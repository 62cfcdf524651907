// What the string operators of IFR expressions compute. Nothing means an invalid operand.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ifr/expression.h"

inline constexpr uint64_t kTextNotFound = ~uint64_t{0};

std::optional<IfrValue> IfrToString(const IfrValue& value, uint8_t format);
std::optional<IfrValue> IfrToUint(const IfrValue& value);
std::optional<IfrValue> IfrToBoolean(const IfrValue& value);

std::optional<uint64_t> IfrFind(std::u16string text, std::u16string wanted, uint64_t start,
                                uint8_t format);
std::u16string IfrMid(std::u16string_view text, uint64_t index, uint64_t length);
// The piece that follows `index` occurrences of the whole delimiter.
std::u16string IfrToken(std::u16string_view text, std::u16string_view delimiter, uint64_t index);
// `ranges` holds pairs of a lowest and a highest character.
std::optional<uint64_t> IfrSpan(std::u16string_view text, std::u16string_view ranges,
                                uint64_t start, uint8_t flags);
