// The values that the hardware runs with now, as shown beside the tuning questions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The kind of the question's live value: the last memory channel that has one, or a number above 3
// for a single reading. Nothing for a question without.
std::optional<uint8_t> IsLiveValueItem(uint16_t prompt_token);
std::u16string FormatLiveValue(uint16_t prompt_token, uint8_t mode);
