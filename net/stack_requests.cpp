#include "net/stack_requests.h"

bool WaitUntil(uint64_t limit, const std::function<bool()>& is_done) {
  efi::Event timer = nullptr;
  if (IsError(CreateTimer(timer, nullptr, nullptr, efi::TimerDelay::Relative, limit))) return false;
  bool done = is_done();
  while (!done && BootServices().CheckEvent(timer) == Status::NotReady) done = is_done();
  CloseEventAndClear(timer);
  return done;
}

// Without an event the stack refuses the token, which is reported as any other failed request.
NetworkRequest::NetworkRequest(std::function<void()> on_done) : on_done_(std::move(on_done)) {
  BootServices().CreateEvent(efi::kEventNotifySignal, efi::Tpl::Callback, OnDone, this,
                             &token.event);
}

efi::NetworkToken* NetworkRequest::Prepare(void* packet) {
  done_ = false;
  token.status = Status::NotReady;
  token.packet = packet;
  return &token;
}

void EFIAPI NetworkRequest::OnDone(efi::Event, void* context) {
  auto& request = *static_cast<NetworkRequest*>(context);
  request.done_ = true;
  if (request.on_done_) request.on_done_();
}
