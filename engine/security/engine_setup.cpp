#include "engine/security/engine_setup.h"

#include "engine/base/board_forms.h"
#include "engine/base/storage.h"
#include "engine/base/value_cache.h"
#include "engine/base/variable_index.h"

namespace {

using board_forms::ORUVSKSetupBytes;

// The forms store the passwords and the logo mode where the engine's record keeps them.
static_assert(ORUVSKSetupBytes::kGuid == EngineSetup::kGuid);
static_assert(sizeof(EngineSetup) == ORUVSKSetupBytes::kSize);
static_assert(offsetof(EngineSetup, user_password) == ORUVSKSetupBytes::kUserPassword.offset &&
              sizeof(EngineSetup::Password) == ORUVSKSetupBytes::kUserPassword.size);
static_assert(offsetof(EngineSetup, administrator_password) ==
                  ORUVSKSetupBytes::kAdministratorPassword.offset &&
              sizeof(EngineSetup::Password) == ORUVSKSetupBytes::kAdministratorPassword.size);
static_assert(offsetof(EngineSetup, logo_mode) == ORUVSKSetupBytes::kLogoMode.offset);

}  // namespace

// The record is the variable's first bytes, with zeros for those that it lacks: the bytes that the
// setup pages show. Its size waives no password.
EngineSetupCopy::EngineSetupCopy() {
  Bytes bytes = CopyCacheEntry(VariableIndex::EngineSetup);
  if (bytes.empty()) bytes = GetVariableByIndex(VariableIndex::EngineSetup);
  CopyPadded(MutableBytesOf(setup_), bytes);
  Wipe(bytes);
}

EngineSetupCopy::~EngineSetupCopy() {
  Wipe(MutableBytesOf(setup_));
}
