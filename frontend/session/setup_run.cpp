/*
 * Ties the front end's lifetime to one object: the constructor brings up the graphics and then the
 * pointer, and the destructor takes down the modules' states and then the graphics. While the
 * object lives, a global pointer leads to it, and RunState finds or makes the states through it.
 */
#include "frontend/session/setup_run.h"

#include <algorithm>

#include "engine/base/hooks.h"
#include "frontend/session/pointer_source.h"
#include "gfx/runtime/graphics_runtime.h"
#include "widgets/containers/transition.h"
#include "widgets/controls/on_screen_keyboard.h"

namespace {

SetupRun* current_run = nullptr;

}  // namespace

SetupRun* SetupRun::Current() {
  return current_run;
}

SetupRun::SetupRun(efi::GraphicsOutput& output, MouseDriverProtocol& mouse)
    : mouse_(mouse), graphics_(std::make_unique<GraphicsRuntime>(output, RunKeyToActionHook)) {
  current_run = this;
  const CFrameBuffer& screen = graphics_->frame_buffer;
  pointer_source_ = std::make_unique<CPointerSource>(mouse, screen.Width(), screen.Height());
  // Not owned by the runtime: the source must outlive it, which holds because the destructor
  // resets the runtime first.
  graphics_->input.pointer_source = pointer_source_.get();
  graphics_->fonts.LoadSetupFonts();
  SetTransitionIdle(true);
}

SetupRun::~SetupRun() {
  ending_ = true;
  ReleaseOnScreenKeyboard();
  // Tested afresh each time, so a state that another's destructor creates is destroyed too.
  while (!slots_.empty()) {
    // A state's destructor may use the others, so it runs once the list is in order again.
    const std::unique_ptr<Slot> last = std::move(slots_.back().slot);
    slots_.pop_back();
  }
  graphics_.reset();
  current_run = nullptr;
}

SetupRun::Slot* SetupRun::FindSlot(const char* key) const {
  // Compares addresses, not text: each type's key is a char of its own.
  const auto entry = std::ranges::find(slots_, key, &Entry::key);
  return entry != slots_.end() ? entry->slot.get() : nullptr;
}

bool IsPointerDriverBusy() {
  MouseDriverProtocol& mouse = SetupRun::Current()->Mouse();
  return mouse.DrawsCursor(&mouse);
}

void RequestSetupExit() {
  CInputManager::GetInstance().exit = true;
}
