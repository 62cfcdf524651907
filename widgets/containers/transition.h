// Whether the screen is at rest. The timed refresh of values waits while a page slides or fades
// and while a drop-down is open.
#pragma once

bool TransitionIdle();
void SetTransitionIdle(bool idle);
