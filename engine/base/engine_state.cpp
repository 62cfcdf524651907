#include "engine/base/engine_state.h"

EngineState& Engine() {
  static EngineState state;
  return state;
}
