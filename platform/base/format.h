// The one formatter. Arguments carry their types, so a format can never read what was not passed.
//
//   %s UCS-2 text   %a ASCII text   %c character   %g GUID   %r status   %p pointer
//   %d, %u decimal  %x, %X hexadecimal in lower and upper case   %% a percent sign
//
// The flags '-' and '0', a width and, for texts, a ".N" limit work as usual; 'l' is ignored.
// A text from another driver is an argument, never a format.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/uefi/types.h"

class FormatArgument {
 public:
  struct Integer {
    uint64_t bits;  // Sign-extended when the type is signed.
    uint8_t size;
    bool is_signed;
  };
  using Value = std::variant<Integer, std::u16string_view, std::string_view, Guid>;

  template <typename T>
    requires std::is_integral_v<T>
  FormatArgument(T number)
      : value_(Integer{static_cast<uint64_t>(number), sizeof(T), std::is_signed_v<T>}) {}
  template <typename T>
    requires std::is_enum_v<T>
  FormatArgument(T number) : FormatArgument(static_cast<std::underlying_type_t<T>>(number)) {}
  FormatArgument(const void* pointer) : FormatArgument(reinterpret_cast<uintptr_t>(pointer)) {}
  FormatArgument(const char16_t* text) : value_(std::u16string_view(text ? text : u"")) {}
  FormatArgument(std::u16string_view text) : value_(text) {}
  FormatArgument(const std::u16string& text) : value_(std::u16string_view(text)) {}
  FormatArgument(const char* text) : value_(std::string_view(text ? text : "")) {}
  FormatArgument(std::string_view text) : value_(text) {}
  FormatArgument(const std::string& text) : value_(std::string_view(text)) {}
  FormatArgument(const Guid& guid) : value_(guid) {}

  template <typename T>
  const T* As() const {
    return std::get_if<T>(&value_);
  }

 private:
  Value value_;
};

using FormatArguments = std::initializer_list<FormatArgument>;

std::u16string FormatList(std::u16string_view format, FormatArguments arguments);
std::string FormatList(std::string_view format, FormatArguments arguments);

template <typename... Arguments>
std::u16string Format(std::u16string_view format, const Arguments&... arguments) {
  return FormatList(format, {FormatArgument(arguments)...});
}

template <typename... Arguments>
std::string Format(std::string_view format, const Arguments&... arguments) {
  return FormatList(format, {FormatArgument(arguments)...});
}
