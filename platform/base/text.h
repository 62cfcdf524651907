// UCS-2 and ASCII text: conversions, letter case, numbers, colour escapes and secrets.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"

std::u16string Widen(std::string_view ascii);
// Keeps the low byte of each character.
std::string Narrow(std::u16string_view text);

// The text in a fixed field: up to its terminator, or all of the field when it has none.
std::u16string Ucs2FromBytes(ByteView bytes);
std::string AsciiFromBytes(ByteView bytes);

// The characters of the text and a terminator.
Bytes TerminatedBytes(std::u16string_view text);
Bytes TerminatedBytes(std::string_view text);

// Two lower-case digits for each byte.
std::string HexDigits(ByteView bytes);

// Another driver's text, where null counts as empty.
inline std::u16string_view TextOrEmpty(const char16_t* text) {
  return text ? text : u"";
}

constexpr bool IsAsciiDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}
constexpr char16_t UpcaseAscii(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}
constexpr bool IsAsciiLetter(char16_t c) {
  return UpcaseAscii(c) >= u'A' && UpcaseAscii(c) <= u'Z';
}

constexpr std::optional<uint8_t> HexDigitValue(char16_t c) {
  if (IsAsciiDigit(c)) return static_cast<uint8_t>(c - u'0');
  const char16_t letter = UpcaseAscii(c);
  if (letter >= u'A' && letter <= u'F') return static_cast<uint8_t>(letter - u'A' + 10);
  return std::nullopt;
}

// Changes a to z into A to Z in place.
void UpcaseAsciiLetters(std::span<char16_t> text);
bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

// Nothing unless the whole text is digits of that base and the number fits 64 bits.
std::optional<uint64_t> ParseUnsigned(std::u16string_view text, unsigned base = 10);

std::u16string_view TrimBlanks(std::u16string_view text);
std::u16string WithoutTrailingBlanks(std::u16string_view text);

// The pieces between separators, empty ones included.
template <typename Char>
std::vector<std::basic_string_view<Char>> Split(std::basic_string_view<Char> text, Char separator) {
  std::vector<std::basic_string_view<Char>> pieces;
  for (size_t end = text.find(separator); end != text.npos; end = text.find(separator)) {
    pieces.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  pieces.push_back(text);
  return pieces;
}

// One character of UTF-16 text and the units that it takes: a surrogate pair is one character, and
// a surrogate without its other half stands for U+FFFD.
struct CodePoint {
  char32_t value = 0;
  size_t length = 0;
};
// The character at the start of the text; a length of 0 for an empty text.
CodePoint ReadCodePoint(std::u16string_view text);

// The length of the colour escape at the start of the text, 0 when there is none. An escape runs
// from ESC '[', or the five characters \x1b[, to the next 'm'.
size_t ColorEscapeLength(std::u16string_view text);
std::u16string StripColorEscapes(std::u16string_view text);

// Zeroes the string's whole buffer and empties it. Reserve room before typing a secret into a
// string, or growing it leaves copies behind.
void WipeAndFreeString(std::u16string& text);
void WipeAndFreeString(std::string& text);
