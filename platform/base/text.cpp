#include "platform/base/text.h"

#include <algorithm>

#include "platform/base/byte_reader.h"

namespace {

template <typename Char>
std::basic_string<Char> TextFromBytes(ByteView bytes) {
  ByteReader in(bytes);
  std::basic_string<Char> text;
  // Sized once, since the field may hold a password.
  text.reserve(bytes.size() / sizeof(Char));
  while (const Char character = in.Read<Char>()) text.push_back(character);
  return text;
}

template <typename Char>
Bytes Terminated(std::basic_string_view<Char> text) {
  Bytes bytes((text.size() + 1) * sizeof(Char));
  CopyPadded(bytes, ElementBytes(text));
  return bytes;
}

template <typename Char>
void WipeString(std::basic_string<Char>& text) {
  text.resize(text.capacity());
  Wipe({reinterpret_cast<uint8_t*>(text.data()), text.size() * sizeof(Char)});
  std::basic_string<Char>().swap(text);
}

}  // namespace

std::u16string Widen(std::string_view ascii) {
  std::u16string text(ascii.size(), 0);
  std::ranges::transform(ascii, text.begin(), [](uint8_t c) { return static_cast<char16_t>(c); });
  return text;
}

std::string Narrow(std::u16string_view text) {
  std::string ascii(text.size(), 0);
  std::ranges::transform(text, ascii.begin(), [](char16_t c) { return static_cast<char>(c); });
  return ascii;
}

std::u16string Ucs2FromBytes(ByteView bytes) {
  return TextFromBytes<char16_t>(bytes);
}

std::string AsciiFromBytes(ByteView bytes) {
  return TextFromBytes<char>(bytes);
}

Bytes TerminatedBytes(std::u16string_view text) {
  return Terminated(text);
}

Bytes TerminatedBytes(std::string_view text) {
  return Terminated(text);
}

void UpcaseAsciiLetters(std::span<char16_t> text) {
  for (char16_t& character : text) character = UpcaseAscii(character);
}

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  return std::ranges::equal(a, b, {}, UpcaseAscii, UpcaseAscii);
}

std::optional<uint64_t> ParseUnsigned(std::u16string_view text, unsigned base) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const char16_t character : text) {
    const auto digit = HexDigitValue(character);
    if (!digit || *digit >= base || value > (UINT64_MAX - *digit) / base) return std::nullopt;
    value = value * base + *digit;
  }
  return value;
}

std::u16string_view TrimBlanks(std::u16string_view text) {
  while (text.starts_with(u' ')) text.remove_prefix(1);
  while (text.ends_with(u' ')) text.remove_suffix(1);
  return text;
}

CodePoint ReadCodePoint(std::u16string_view text) {
  constexpr char32_t kReplacementCharacter = 0xFFFD;
  constexpr char32_t kFirstPairedCodePoint = 0x10000;
  constexpr char32_t kTenBits = 0x3FF;
  const auto is_leading = [](char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
  const auto is_trailing = [](char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
  if (text.empty()) return {};
  const char16_t unit = text.front();
  if (is_trailing(unit)) return {kReplacementCharacter, 1};
  if (!is_leading(unit)) return {unit, 1};
  if (text.size() == 1 || !is_trailing(text[1])) return {kReplacementCharacter, 1};
  return {kFirstPairedCodePoint + ((unit & kTenBits) << 10 | (text[1] & kTenBits)), 2};
}

size_t ColorEscapeLength(std::u16string_view text) {
  if (!text.starts_with(u"\x1b[") && !text.starts_with(u"\\x1b[")) return 0;
  const size_t end = text.find(u'm');
  return end == text.npos ? 0 : end + 1;
}

std::u16string StripColorEscapes(std::u16string_view text) {
  std::u16string plain;
  plain.reserve(text.size());
  while (!text.empty()) {
    const size_t escape = ColorEscapeLength(text);
    if (escape == 0) plain.push_back(text.front());
    text.remove_prefix(std::max<size_t>(escape, 1));
  }
  return plain;
}

void WipeAndFreeString(std::u16string& text) {
  WipeString(text);
}

void WipeAndFreeString(std::string& text) {
  WipeString(text);
}

std::string HexDigits(ByteView bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  for (const uint8_t byte : bytes) text += {kDigits[byte >> 4], kDigits[byte & 0xF]};
  return text;
}

std::u16string WithoutTrailingBlanks(std::u16string_view text) {
  return std::u16string(text.substr(0, text.find_last_not_of(u' ') + 1));
}
