#include "platform/base/variables.h"

#include "platform/base/debug.h"
#include "platform/base/firmware.h"

namespace {

// Far beyond any variable store; they only keep broken firmware from exhausting us.
constexpr size_t kMaxVariableSize = 1024 * 1024;
constexpr size_t kMaxVariableCount = 65536;
// Each read walks the firmware's whole store, so a buffer that most variables fit saves asking
// for the size first.
constexpr size_t kFirstReadSize = 512;

}  // namespace

std::optional<Bytes> ReadVariableCopy(std::u16string_view name, const Guid& vendor,
                                      uint32_t* attributes) {
  const std::u16string terminated(name);
  const auto get = RuntimeServices().GetVariable;
  Bytes data(kFirstReadSize);
  size_t size = data.size();
  Status status = get(terminated.c_str(), &vendor, attributes, &size, data.data());
  if (status == Status::BufferTooSmall) {
    if (size > kMaxVariableSize) return std::nullopt;
    data.resize(size);
    status = get(terminated.c_str(), &vendor, attributes, &size, data.data());
  }
  if (IsError(status)) return std::nullopt;
  data.resize(size);
  data.shrink_to_fit();  // Caches keep these for the whole boot.
  return data;
}

std::optional<Bytes> ReadFirmwareVariableCopy(std::u16string_view name, const Guid& vendor) {
  uint32_t attributes = 0;
  auto data = ReadVariableCopy(name, vendor, &attributes);
  if (!data || (attributes & efi::kVariableRuntimeAccess) == 0) return data;
  DebugPrint("%s has runtime access, so it counts as missing\n", name);
  return std::nullopt;
}

std::optional<uint8_t> ReadVariableByte(std::u16string_view name, const Guid& vendor) {
  const auto bytes = ReadVariableCopy(name, vendor);
  return bytes ? LoadAt<uint8_t>(*bytes, 0) : std::nullopt;
}

Status WriteVariable(std::u16string_view name, const Guid& vendor, uint32_t attributes,
                     ByteView data) {
  return RuntimeServices().SetVariable(std::u16string(name).c_str(), &vendor, attributes,
                                       data.size(), data.data());
}

Status DeleteVariable(std::u16string_view name, const Guid& vendor) {
  const Status status = WriteVariable(name, vendor, 0, {});
  return status == Status::NotFound ? Status::Success : status;
}

std::vector<VariableName> ListVariables() {
  std::vector<VariableName> names;
  std::vector<char16_t> name(64);
  Guid vendor;
  while (names.size() < kMaxVariableCount) {
    const size_t capacity = name.size() * sizeof(char16_t);
    size_t size = capacity;
    const Status status = RuntimeServices().GetNextVariableName(&size, name.data(), &vendor);
    if (status == Status::BufferTooSmall && size > capacity && size <= kMaxVariableSize) {
      name.resize(size / sizeof(char16_t) + 1);
      continue;
    }
    if (IsError(status)) break;
    names.push_back({name.data(), vendor});
  }
  return names;
}
