// The values that the hardware runs with now, as shown beside the tuning questions.
#pragma once

#include <cstdint>
#include <string>

std::u16string FormatLiveValue(uint16_t prompt_token, uint8_t mode);
