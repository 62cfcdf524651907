#include "engine/values/config_string.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace {

constexpr std::u16string_view kLowerDigits = u"0123456789abcdef";
constexpr std::u16string_view kUpperDigits = u"0123456789ABCDEF";
constexpr size_t kDigitsPerCharacter = 4;
constexpr size_t kWidestNumber = sizeof(uint64_t);

void AppendByte(std::u16string& text, uint8_t byte, std::u16string_view digits) {
  text += digits[byte >> 4];
  text += digits[byte & 0xF];
}

void AppendInMemoryOrder(std::u16string& text, ByteView bytes) {
  for (const uint8_t byte : bytes) AppendByte(text, byte, kLowerDigits);
}

// As one little-endian number, most significant digit first.
void AppendAsNumber(std::u16string& text, ByteView bytes, std::u16string_view digits) {
  for (size_t i = bytes.size(); i-- > 0;) AppendByte(text, bytes[i], digits);
}

void AppendCharacters(std::u16string& text, std::u16string_view characters,
                      std::u16string_view digits) {
  for (const char16_t& character : characters) AppendAsNumber(text, BytesOf(character), digits);
}

std::u16string FormatBlock(ByteView bytes, std::u16string_view digits) {
  std::u16string block = FormatOffsetWidth(0, bytes.size()) + u"&VALUE=";
  AppendAsNumber(block, bytes, digits);
  return block;
}

// The inverse of AppendAsNumber.
std::optional<Bytes> DecodeConfigValue(std::u16string_view digits) {
  Bytes bytes((digits.size() + 1) / 2);
  for (size_t i = 0; i < digits.size(); ++i) {
    const auto digit = HexDigitValue(digits[digits.size() - 1 - i]);
    if (!digit) return std::nullopt;
    bytes[i / 2] |= *digit << (i % 2 * 4);
  }
  return bytes;
}

std::optional<Bytes> DecodeCharacters(std::u16string_view digits) {
  Bytes bytes;
  for (; digits.size() >= kDigitsPerCharacter; digits.remove_prefix(kDigitsPerCharacter)) {
    const auto character = DecodeConfigValue(digits.substr(0, kDigitsPerCharacter));
    if (!character) return std::nullopt;
    AppendBytes(bytes, *character);
  }
  return bytes;
}

// What follows "key=" in one of a string's fields.
std::optional<std::u16string_view> FieldValue(std::u16string_view field, std::u16string_view key) {
  if (!field.starts_with(key) || !field.substr(key.size()).starts_with(u'=')) return std::nullopt;
  return field.substr(key.size() + 1);
}

// The fields up to the header under which default values follow.
std::vector<std::u16string_view> CurrentValueFields(std::u16string_view response) {
  return Split(response.substr(0, response.find(u"&GUID=")), u'&');
}

void ApplyBlock(uint64_t offset, uint64_t width, ByteView value, size_t range_offset,
                MutableByteView range) {
  const size_t range_end = range_offset + range.size();
  for (uint64_t at = std::max<uint64_t>(offset, range_offset);
       at < range_end && at - offset < width; ++at) {
    range[at - range_offset] = at - offset < value.size() ? value[at - offset] : 0;
  }
}

}  // namespace

std::u16string FormatConfigHeader(const Guid& guid, std::u16string_view name,
                                  ByteView device_path) {
  std::u16string header = u"GUID=";
  AppendInMemoryOrder(header, BytesOf(guid));
  header += u"&NAME=";
  AppendCharacters(header, name, kLowerDigits);
  header += u"&PATH=";
  AppendInMemoryOrder(header, device_path);
  return header;
}

std::optional<std::u16string> ReadConfigName(std::u16string_view response, const Guid& guid) {
  std::u16string start = u"GUID=";
  AppendInMemoryOrder(start, BytesOf(guid));
  start += u"&NAME=";
  if (!EqualsIgnoringAsciiCase(response.substr(0, start.size()), start)) return std::nullopt;
  response.remove_prefix(start.size());
  const auto name = DecodeCharacters(response.substr(0, response.find(u'&')));
  if (!name) return std::nullopt;
  return Ucs2FromBytes(*name);
}

std::u16string FormatOffsetWidth(size_t offset, size_t width) {
  return Format(u"OFFSET=%x&WIDTH=%x", offset, width);
}

std::u16string FormatConfigBlock(ByteView bytes) {
  return FormatBlock(bytes, kUpperDigits);
}

std::u16string BuildConfigResponse(ByteView bytes) {
  return FormatBlock(bytes, kLowerDigits);
}

std::u16string EncodeConfigValue(ByteView value) {
  std::u16string text;
  if (value.size() <= kWidestNumber) {
    AppendAsNumber(text, value, kUpperDigits);
  } else {
    AppendCharacters(text, Ucs2FromBytes(value), kUpperDigits);
  }
  return text;
}

bool ValidateConfigResponse(std::u16string_view response, bool name_value) {
  constexpr std::u16string_view kKeywords[] = {u"&NAME=", u"&PATH=", u"&OFFSET=", u"&WIDTH=",
                                               u"&VALUE="};
  constexpr size_t kHeaderKeywords = 2;
  if (!response.starts_with(u"GUID=")) return false;
  size_t position = 0;
  for (const auto keyword :
       std::span(kKeywords).first(name_value ? kHeaderKeywords : std::size(kKeywords))) {
    position = response.find(keyword, position);
  }
  return position != response.npos;
}

bool ParseConfigResponseValue(std::u16string_view response, size_t range_offset,
                              MutableByteView range) {
  std::optional<uint64_t> offset;
  std::optional<uint64_t> width;
  for (const std::u16string_view field : CurrentValueFields(response)) {
    if (const auto digits = FieldValue(field, u"OFFSET")) offset = ParseUnsigned(*digits, 16);
    if (const auto digits = FieldValue(field, u"WIDTH")) width = ParseUnsigned(*digits, 16);
    const auto digits = FieldValue(field, u"VALUE");
    if (!digits) continue;
    const auto value = DecodeConfigValue(*digits);
    if (!offset || !width || !value) return false;
    ApplyBlock(*offset, *width, *value, range_offset, range);
    offset = width = std::nullopt;
  }
  return true;
}

std::optional<Bytes> DecodeNameValue(std::u16string_view response, std::u16string_view name,
                                     size_t width) {
  for (const std::u16string_view field : CurrentValueFields(response)) {
    const auto digits = FieldValue(field, name);
    if (!digits) continue;
    auto value = width <= kWidestNumber ? DecodeConfigValue(*digits) : DecodeCharacters(*digits);
    if (value) value->resize(width);
    return value;
  }
  return std::nullopt;
}
