#include "widgets/containers/transition.h"

namespace {

// Whoever clears it sets it again, at the latest when destroyed, so each setup run starts idle.
bool transition_idle = true;

}  // namespace

bool TransitionIdle() {
  return transition_idle;
}

void SetTransitionIdle(bool idle) {
  transition_idle = idle;
}
