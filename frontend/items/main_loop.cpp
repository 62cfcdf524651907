#include "frontend/items/main_loop.h"

#include "frontend/items/pages.h"
#include "frontend/session/enter_setup.h"
#include "frontend/session/setup_run.h"
#include "gfx/runtime/graphics_runtime.h"
#include "platform/protocols/mouse_driver.h"

namespace {

// These may not happen under a widget's callback or in a dialog's loop.
void RunDeferredWork() {
  PageState& pages = Pages();
  if (std::exchange(pages.language_changed, false) && IsPageShown(pages.advanced)) {
    ShowPage(pages.advanced, pages.advanced_focus.Get());
  }
  ApplyPackageChanges();
}

void EndPass() {
  MouseDriverProtocol& mouse = SetupRun::Current()->Mouse();
  mouse.Idle(&mouse);
}

}  // namespace

void RunMainLoop() {
  CInputManager::GetInstance().RunMainLoop(RunDeferredWork, EndPass);
}
