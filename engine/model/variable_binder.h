// Gives the var stores of one form set their variables, and its questions their place in them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/model.h"

class VariableBinder {
 public:
  explicit VariableBinder(const FormSetEntry& form_set)
      : handle_(form_set.handle), guid_(form_set.identity.guid) {}

  // Every parsed form set has a variable "Setup" under its own GUID, even if it declares none.
  void AddSetupVariable();
  void AddVarStore(const VariableRecord& store);

  // For a parsed question, after all of the var stores.
  void ResolveVarStore(ControlRecord& control);
  // For a built-in control, which names its variable.
  void BindBuiltIn(ControlRecord& control);

 private:
  struct Store {
    VariableRecord declared;
    std::optional<uint32_t> index;  // Nothing when each question names a variable of its own.
  };

  uint32_t Bind(const VariableRecord& store);
  bool CanTake(uint32_t index, const VariableRecord& store) const;
  bool BindNamedValue(ControlRecord& control, VariableRecord store);
  void BindPrivateValue(ControlRecord& control);
  uint32_t PrivateVariable();

  const efi::HiiHandle handle_;
  const Guid guid_;
  std::vector<Store> stores_;
  IndexMap store_by_id_;
  std::optional<uint32_t> private_variable_;
};

// Makes the variables of a form set that is gone free for another one to take.
void ReleaseVariables(efi::HiiHandle form_set);
