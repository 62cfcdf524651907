#include "engine/security/engine_setup.h"

#include "engine/base/storage.h"
#include "engine/base/value_cache.h"
#include "engine/base/variable_index.h"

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
