#include "frontend/items/modal_dialog.h"

#include "frontend/items/pages.h"
#include "frontend/session/setup_run.h"
#include "gfx/runtime/graphics_runtime.h"
#include "platform/base/scope.h"

DialogState& Dialog() {
  return RunState<DialogState>();
}

void RunDialogLoop() {
  CInputManager& input = CInputManager::GetInstance();
  const ScopedValue open(Dialog().open, true);
  // A dialog may open from within a single pass, and still has to wait for its answer.
  const ScopedValue waiting(input.modal_loop_single_pass, false);
  // The press that opened the dialog must not act inside it.
  input.left_held = false;
  input.RunModalLoop();
}

std::optional<size_t> RunListDialogLoop(size_t rows) {
  DialogState& dialog = Dialog();
  // Neither an earlier choice nor one in a dialog that opens meanwhile may pass for ours.
  const ScopedValue unanswered(dialog.confirmed, false);
  RunDialogLoop();
  if (!dialog.confirmed || dialog.chosen_row >= rows) return std::nullopt;
  return dialog.chosen_row;
}

void EndModalLoop() {
  CInputManager::GetInstance().modal_exit = true;
}

void RunSinglePass() {
  CInputManager& input = CInputManager::GetInstance();
  const ScopedValue single_pass(input.modal_loop_single_pass, true);
  input.RunModalLoop();
}

void DismissDialog() {
  if (!Dialog().open) return ReturnToCurrentPage();
  Dialog().confirmed = false;
  EndModalLoop();
}
