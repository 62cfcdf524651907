#include "tests/fakes/fake_variables.h"

#include "platform/base/text.h"
#include "tests/fakes/fake_firmware.h"
#include "tests/fakes/thunk.h"

namespace {

FakeVariables& Self() {
  return Firmware().variables;
}

}  // namespace

void FakeVariables::Serve(efi::RuntimeServices& table) {
  table.GetVariable = kThunk<Self, &FakeVariables::GetVariable>;
  table.GetNextVariableName = kThunk<Self, &FakeVariables::GetNextVariableName>;
  table.SetVariable = kThunk<Self, &FakeVariables::SetVariable>;
}

void FakeVariables::Set(std::u16string_view name, const Guid& vendor, const Bytes& data,
                        uint32_t attributes) {
  Variable variable{std::u16string(name), vendor, attributes, data};
  if (const Variable* found = Find(name, vendor)) {
    stored_[found - stored_.data()] = std::move(variable);
  } else {
    stored_.push_back(std::move(variable));
  }
}

void FakeVariables::Erase(std::u16string_view name, const Guid& vendor) {
  if (const Variable* found = Find(name, vendor)) {
    stored_.erase(stored_.begin() + (found - stored_.data()));
  }
}

const FakeVariables::Variable* FakeVariables::Find(std::u16string_view name,
                                                   const Guid& vendor) const {
  for (const Variable& variable : stored_) {
    if (variable.name == name && variable.vendor == vendor) return &variable;
  }
  return nullptr;
}

Bytes FakeVariables::Get(std::u16string_view name, const Guid& vendor) const {
  const Variable* variable = Find(name, vendor);
  return variable ? variable->data : Bytes();
}

Status FakeVariables::GetVariable(const char16_t* name, const Guid* vendor, uint32_t* attributes,
                                  size_t* size, void* data) {
  const Variable* variable = Find(name, *vendor);
  if (!variable) return Status::NotFound;
  if (attributes) *attributes = variable->attributes;
  return GiveSized(variable->data.data(), variable->data.size(), size, data);
}

Status FakeVariables::GetNextVariableName(size_t* name_size, char16_t* name, Guid* vendor) {
  size_t next = 0;
  if (*name) {
    const Variable* current = Find(name, *vendor);
    if (!current) return Status::InvalidParameter;
    next = current - stored_.data() + 1;
  }
  if (next == stored_.size()) return Status::NotFound;
  const Bytes text = TerminatedBytes(stored_[next].name);
  const Status status = GiveSized(text.data(), text.size(), name_size, name);
  if (!IsError(status)) *vendor = stored_[next].vendor;
  return status;
}

Status FakeVariables::SetVariable(const char16_t* name, const Guid* vendor, uint32_t attributes,
                                  size_t size, const void* data) {
  const Variable write{name, *vendor, attributes,
                       ToVector({static_cast<const uint8_t*>(data), size})};
  writes.push_back(write);
  if (const Status status = on_write ? on_write(write) : Status::Success; IsError(status)) {
    return status;
  }
  const Variable* existing = Find(name, *vendor);
  if (!*name || size > largest_variable) return Status::InvalidParameter;
  if (attributes != 0 && !(attributes & efi::kVariableBootServiceAccess)) {
    return Status::InvalidParameter;
  }
  if (existing && attributes != 0 && attributes != existing->attributes) {
    return Status::InvalidParameter;
  }
  if (size != 0 && attributes != 0) {
    Set(name, *vendor, write.data, attributes);
    return Status::Success;
  }
  if (!existing) return Status::NotFound;
  Erase(name, *vendor);
  return Status::Success;
}
