// The values that the hardware runs with now, as shown beside the tuning questions. A question is
// known by the token of its prompt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A kind of live value is the number of the last memory channel that has one, or kLiveVoltage.
inline constexpr uint8_t kLivePerChannel = 1;
inline constexpr uint8_t kLiveVoltage = 0xFF;

// The kind of the question's live value; nothing for a question without.
std::optional<uint8_t> IsLiveValueItem(uint16_t prompt_token);
// `mode` is a memory channel or kLiveVoltage. Empty for a channel without memory.
std::u16string FormatLiveValue(uint16_t prompt_token, uint8_t mode);
