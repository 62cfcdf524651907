#include "net/support.h"

#include "platform/base/calendar.h"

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

bool Failed(Status status, std::string_view format) {
  if (IsError(status)) DebugPrint(format, status);
  return IsError(status);
}

uint32_t NET_GenerateId() {
  const efi::Time now = ReadClock().value_or(efi::Time{});
  const uint32_t fields = ~uint32_t{now.hour} << 24 | now.day << 16 | now.minute << 8 | now.second;
  return fields ^ (now.year << 7) ^ now.nanosecond;
}

std::string AddressText(const Ipv4Address& address) {
  return Format("%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
}

void AppendBigU16(Bytes& out, size_t value) {
  AppendValue(out, __builtin_bswap16(static_cast<uint16_t>(value)));
}
