// Reading, writing and listing UEFI variables.
#pragma once

#include <string>

#include "platform/base/bytes.h"
#include "platform/base/named_bytes.h"
#include "platform/uefi/runtime_services.h"

// Nothing when the variable is missing or cannot be read.
std::optional<Bytes> ReadVariableCopy(std::u16string_view name, const Guid& vendor,
                                      uint32_t* attributes = nullptr);

// Nothing unless the variable has exactly the size of T.
template <PlainData T>
std::optional<T> ReadVariableAs(std::u16string_view name, const Guid& vendor) {
  const auto bytes = ReadVariableCopy(name, vendor);
  if (!bytes || bytes->size() != sizeof(T)) return std::nullopt;
  return LoadAt<T>(*bytes, 0);
}

// For a variable by which other firmware steers this driver: nothing when it is missing, has
// another size than T, or carries runtime access, since then the operating system may have written
// it. The debug log names a variable that is passed over for its access.
std::optional<Bytes> ReadFirmwareVariableCopy(std::u16string_view name, const Guid& vendor);
template <PlainData T>
std::optional<T> ReadFirmwareVariableAs(std::u16string_view name, const Guid& vendor) {
  const auto bytes = ReadFirmwareVariableCopy(name, vendor);
  if (!bytes || bytes->size() != sizeof(T)) return std::nullopt;
  return LoadAt<T>(*bytes, 0);
}

// The first byte of a variable, for a flag of one byte: nothing when it is missing or empty.
std::optional<uint8_t> ReadVariableByte(std::u16string_view name, const Guid& vendor);

// The first byte of a named run in a variable of its own, which the name's type gives: nothing when
// the variable is missing or ends before that byte.
template <VariableLayout Layout>
std::optional<uint8_t> ReadVariableByte(NamedBytes<Layout> byte) {
  const auto bytes = ReadVariableCopy(Layout::kName, Layout::kGuid);
  return bytes ? LoadAt<uint8_t>(*bytes, byte) : std::nullopt;
}

// The same in one of the variables that share a layout, whose name the caller knows.
template <typename Layout>
  requires(!VariableLayout<Layout>)
std::optional<uint8_t> ReadVariableByte(std::u16string_view name, const Guid& vendor,
                                        NamedBytes<Layout> byte) {
  const auto bytes = ReadVariableCopy(name, vendor);
  return bytes ? LoadAt<uint8_t>(*bytes, byte) : std::nullopt;
}

// Empty data deletes the variable.
Status WriteVariable(std::u16string_view name, const Guid& vendor, uint32_t attributes,
                     ByteView data);

// A variable that is already absent counts as deleted.
Status DeleteVariable(std::u16string_view name, const Guid& vendor);

struct VariableName {
  std::u16string name;
  Guid vendor;
};

std::vector<VariableName> ListVariables();
