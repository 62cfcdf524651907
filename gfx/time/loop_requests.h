// Seam: defined by gfx/runtime.
// What the parts that the loop runs ask of it: the screen's passes, the animations and the timers.
// The graphics runtime defines these.
#pragma once

#include <functional>

// Each is false when the loop has no slot left.
[[nodiscard]] bool AddScreenPasses(std::function<void()> layout, std::function<void()> repaint);
[[nodiscard]] bool AddAnimationPass(std::function<void()> animate);
[[nodiscard]] bool AddPeriodicPass(int period_ms, std::function<void()> handler);

// Whether a setup run is alive. Outside one, the parts of the run are not there to be reached: an
// object that outlives the run asks first.
bool GraphicsRunning();

// Each makes the loop's next turn run that pass.
void MarkLayoutPending();
void MarkRepaintPending();
void MarkAnimationPending();
