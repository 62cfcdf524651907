// The 128-bit identifier of protocols, variables and firmware files, and a literal that spells one.
#pragma once

#include <cstddef>
#include <cstdint>

struct Guid {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  uint8_t data4[8] = {};

  friend constexpr bool operator==(const Guid&, const Guid&) = default;
};
static_assert(sizeof(Guid) == 16);

// Never defined: reaching it turns a misspelt literal into a compile error.
void MalformedGuidLiteral();

// "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid
consteval Guid operator""_guid(const char* text, size_t length) {
  if (length != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') {
    MalformedGuidLiteral();
  }
  const auto hex = [text](int first, int count) {
    uint32_t value = 0;
    for (int i = first; i < first + count; ++i) {
      const char digit = text[i];
      const char letter = static_cast<char>(digit | 0x20);
      const bool is_decimal = digit >= '0' && digit <= '9';
      if (!is_decimal && (letter < 'a' || letter > 'f')) MalformedGuidLiteral();
      value = value * 16 + (is_decimal ? digit - '0' : letter - 'a' + 10);
    }
    return value;
  };
  Guid guid{hex(0, 8), static_cast<uint16_t>(hex(9, 4)), static_cast<uint16_t>(hex(14, 4)), {}};
  for (int i = 0; i < 8; ++i) {
    guid.data4[i] = static_cast<uint8_t>(hex((i < 2 ? 19 : 20) + 2 * i, 2));
  }
  return guid;
}
