#include "platform/base/format.h"

#include <algorithm>

#include "platform/base/text.h"

namespace {

constexpr size_t kMaxFieldWidth = 1024;

struct Conversion {
  bool left_aligned = false;
  bool zero_padded = false;
  size_t width = 0;
  size_t limit = SIZE_MAX;
  char16_t letter = 0;
};

bool Consume(std::u16string_view& format, char16_t character) {
  if (!format.starts_with(character)) return false;
  format.remove_prefix(1);
  return true;
}

size_t ConsumeNumber(std::u16string_view& format) {
  size_t number = 0;
  for (; !format.empty() && IsAsciiDigit(format.front()); format.remove_prefix(1)) {
    number = std::min(number * 10 + (format.front() - u'0'), kMaxFieldWidth);
  }
  return number;
}

Conversion ConsumeConversion(std::u16string_view& format) {
  Conversion conversion;
  conversion.left_aligned = Consume(format, u'-');
  conversion.zero_padded = Consume(format, u'0');
  conversion.width = ConsumeNumber(format);
  if (Consume(format, u'.')) conversion.limit = ConsumeNumber(format);
  while (Consume(format, u'l') || Consume(format, u'L')) continue;
  if (!format.empty()) {
    conversion.letter = format.front();
    format.remove_prefix(1);
  }
  return conversion;
}

std::u16string Digits(uint64_t number, unsigned base, bool upper_case) {
  const char* digits = upper_case ? "0123456789ABCDEF" : "0123456789abcdef";
  std::u16string text;
  do {
    text.insert(text.begin(), static_cast<char16_t>(digits[number % base]));
    number /= base;
  } while (number != 0);
  return text;
}

std::u16string StatusText(Status status) {
  static constexpr const char* kErrors[] = {
      "Load Error",           "Invalid Parameter",  "Unsupported",
      "Bad Buffer Size",      "Buffer Too Small",   "Not Ready",
      "Device Error",         "Write Protected",    "Out of Resources",
      "Volume Corrupt",       "Volume Full",        "No Media",
      "Media Changed",        "Not Found",          "Access Denied",
      "No Response",          "No Mapping",         "Timeout",
      "Not Started",          "Already Started",    "Aborted",
      "ICMP Error",           "TFTP Error",         "Protocol Error",
      "Incompatible Version", "Security Violation", "CRC Error",
      "End of Media"};
  if (status == Status::Success) return u"Success";
  const uint64_t index = static_cast<uint64_t>(status) - static_cast<uint64_t>(Status::LoadError);
  if (index < std::size(kErrors)) return Widen(kErrors[index]);
  return Format(u"Status %X", status);
}

std::u16string GuidText(const Guid& guid) {
  std::u16string text = Format(u"%08X-%04X-%04X-", guid.data1, guid.data2, guid.data3);
  for (size_t i = 0; i < sizeof(guid.data4); ++i) {
    text += Format(i == 2 ? u"-%02X" : u"%02X", guid.data4[i]);
  }
  return text;
}

std::u16string IntegerText(const FormatArgument::Integer& integer, char16_t letter) {
  const uint64_t own_bits = integer.bits & (UINT64_MAX >> (64 - 8 * integer.size));
  switch (letter) {
    case u'c':
      return {static_cast<char16_t>(own_bits)};
    case u'r':
      return StatusText(static_cast<Status>(integer.bits));
    case u'x':
      return Digits(own_bits, 16, false);
    case u'X':
    case u'p':
      return Digits(own_bits, 16, true);
    case u'u':
      return Digits(own_bits, 10, false);
    default:
      if (!integer.is_signed || static_cast<int64_t>(integer.bits) >= 0) {
        return Digits(integer.bits, 10, false);
      }
      return u"-" + Digits(0 - integer.bits, 10, false);
  }
}

std::u16string ArgumentText(const FormatArgument& argument, const Conversion& conversion) {
  if (const auto* integer = argument.As<FormatArgument::Integer>()) {
    return IntegerText(*integer, conversion.letter);
  }
  if (const auto* text = argument.As<std::u16string_view>()) {
    return std::u16string(text->substr(0, conversion.limit));
  }
  if (const auto* text = argument.As<std::string_view>()) {
    return Widen(text->substr(0, conversion.limit));
  }
  return GuidText(*argument.As<Guid>());
}

std::u16string Padded(std::u16string field, const Conversion& conversion) {
  if (field.size() >= conversion.width) return field;
  const size_t padding = conversion.width - field.size();
  if (conversion.left_aligned) {
    field.append(padding, u' ');
  } else if (conversion.zero_padded) {
    field.insert(field.starts_with(u'-') ? 1 : 0, padding, u'0');
  } else {
    field.insert(0, padding, u' ');
  }
  return field;
}

}  // namespace

std::u16string FormatList(std::u16string_view format, FormatArguments arguments) {
  constexpr std::u16string_view kLetters = u"sacgrpduixX";
  std::u16string out;
  const FormatArgument* next = arguments.begin();
  while (!format.empty()) {
    const std::u16string_view start = format;
    format.remove_prefix(1);
    if (start.front() != u'%' || Consume(format, u'%')) {
      out.push_back(start.front());
      continue;
    }
    const Conversion conversion = ConsumeConversion(format);
    if (next == arguments.end() || kLetters.find(conversion.letter) == kLetters.npos) {
      out += start.substr(0, start.size() - format.size());
      continue;
    }
    out += Padded(ArgumentText(*next++, conversion), conversion);
  }
  return out;
}

std::string FormatList(std::string_view format, FormatArguments arguments) {
  return Narrow(FormatList(Widen(format), arguments));
}
