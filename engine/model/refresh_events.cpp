#include "engine/model/refresh_events.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/storage.h"
#include "engine/base/text_application.h"
#include "engine/model/callbacks.h"
#include "platform/base/debug.h"
#include "platform/base/events.h"

namespace {

// The event only sets `signalled`: it may interrupt code that is in the middle of using the caches.
struct RefreshWatch {
  ~RefreshWatch() { CloseEventAndClear(event); }

  ControlRecord control;
  efi::Event event = nullptr;
  bool signalled = false;
};

std::vector<std::unique_ptr<RefreshWatch>>& Watches() {
  static std::vector<std::unique_ptr<RefreshWatch>> watches;
  return watches;
}

void Refresh(const ControlRecord& control) {
  Status status = RefreshQuestionValue(control);
  if (control.IsInteractive()) {
    SaveOldQuestionValue(control);
    status = InvokeFormCallback(control, FormEvent::Change);
  }
  if (!IsError(status) && TextApplicationPage() == control.page_number)
    RequestTextApplicationRedraw();
}

}  // namespace

void CreateRefreshEvent(const ControlRecord& control) {
  if (!control.Has(ControlRecord::kRefreshGroup)) return;
  const IfrOpcode refresh_id = control.opcode.FindInScope(ifr::Op::RefreshId);
  if (!refresh_id) return;

  const Guid group = refresh_id.GuidAt(ifr::kOperand);
  auto watch = std::make_unique<RefreshWatch>();
  watch->control = control;
  const Status status =
      BootServices().CreateEventEx(efi::kEventNotifySignal, efi::Tpl::Callback, SetFlagOnEvent,
                                   &watch->signalled, &group, &watch->event);
  if (IsError(status)) return DebugPrint("Cannot watch refresh group %g: %r\n", group, status);
  Watches().push_back(std::move(watch));
}

void CloseRefreshEvents() {
  Watches().clear();
}

void CloseStaleRefreshEvents() {
  std::erase_if(Watches(), [](const auto& watch) { return !watch->control.IsLive(); });
}

bool RefreshPending() {
  return std::ranges::any_of(Watches(), [](const auto& watch) { return watch->signalled; });
}

void RunPendingRefreshes() {
  for (const auto& watch : Watches()) {
    if (std::exchange(watch->signalled, false)) Refresh(watch->control);
  }
}
