// The variable store, with the attribute and size rules of the real one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/runtime_services.h"

class FakeVariables {
 public:
  struct Variable {
    std::u16string name;
    Guid vendor;
    uint32_t attributes;
    Bytes data;
  };

  static void Serve(efi::RuntimeServices& table);

  // The test's own access: no rule applies and nothing is recorded.
  void Set(std::u16string_view name, const Guid& vendor, const Bytes& data,
           uint32_t attributes = efi::kVariableNvBsRt);
  void Erase(std::u16string_view name, const Guid& vendor);
  const Variable* Find(std::u16string_view name, const Guid& vendor) const;
  // Empty when the variable is missing.
  Bytes Get(std::u16string_view name, const Guid& vendor) const;

  std::vector<Variable> writes;  // Every SetVariable call, in order.
  // An error from it refuses the write.
  std::function<Status(const Variable& write)> on_write;
  size_t largest_variable = 33'732;

 private:
  Status GetVariable(const char16_t* name, const Guid* vendor, uint32_t* attributes, size_t* size,
                     void* data);
  Status GetNextVariableName(size_t* name_size, char16_t* name, Guid* vendor);
  Status SetVariable(const char16_t* name, const Guid* vendor, uint32_t attributes, size_t size,
                     const void* data);

  std::vector<Variable> stored_;
};
