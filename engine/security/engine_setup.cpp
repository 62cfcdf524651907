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
static_assert(offsetof(EngineSetup, user_password) == ORUVSKSetupBytes::kUserPassword &&
              sizeof(EngineSetup::Password) == ORUVSKSetupBytes::kUserPasswordSize);
static_assert(offsetof(EngineSetup, administrator_password) ==
                  ORUVSKSetupBytes::kAdministratorPassword &&
              sizeof(EngineSetup::Password) == ORUVSKSetupBytes::kAdministratorPasswordSize);
static_assert(offsetof(EngineSetup, logo_mode) == ORUVSKSetupBytes::kLogoMode);

}  // namespace

EngineSetupCopy::EngineSetupCopy() {
  const auto take = [this](Bytes bytes) {
    const bool whole = bytes.size() == sizeof(setup_);
    if (whole) CopyPadded(MutableBytesOf(setup_), bytes);
    Wipe(bytes);
    return whole;
  };
  if (!take(CopyCacheEntry(VariableIndex::EngineSetup))) {
    take(GetVariableByIndex(VariableIndex::EngineSetup));
  }
}

EngineSetupCopy::~EngineSetupCopy() {
  Wipe(MutableBytesOf(setup_));
}
