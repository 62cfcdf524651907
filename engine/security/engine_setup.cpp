#include "engine/security/engine_setup.h"

#include "engine/model/variable_index.h"
#include "engine/values/storage.h"
#include "engine/values/value_cache.h"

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
