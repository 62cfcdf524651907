#include "platform/base/events.h"

#include "platform/base/protocols.h"

Status CreateTimer(efi::Event& event, efi::EventNotify notify, void* context, efi::TimerDelay delay,
                   uint64_t time, efi::Tpl tpl) {
  event = nullptr;
  const uint32_t type = efi::kEventTimer | (notify ? efi::kEventNotifySignal : 0);
  Status status = BootServices().CreateEvent(type, tpl, notify, context, &event);
  if (IsError(status)) return status;
  status = BootServices().SetTimer(event, delay, time);
  if (IsError(status)) CloseEventAndClear(event);
  return status;
}

Status WatchProtocol(efi::Event& event, const Guid& protocol, efi::EventNotify notify,
                     void* context, void** registration) {
  event = nullptr;
  Status status = BootServices().CreateEvent(efi::kEventNotifySignal, efi::Tpl::Callback, notify,
                                             context, &event);
  if (IsError(status)) return status;
  void* unused = nullptr;
  status = BootServices().RegisterProtocolNotify(&protocol, event,
                                                 registration ? registration : &unused);
  if (IsError(status)) CloseEventAndClear(event);
  return status;
}

void CloseEventAndClear(efi::Event& event) {
  if (event) BootServices().CloseEvent(event);
  event = nullptr;
}

void EFIAPI SetFlagOnEvent(efi::Event, void* context) {
  if (context) *static_cast<volatile bool*>(context) = true;
}

Status SignalNamedEvent(const Guid& name) {
  efi::Handle handle = nullptr;
  const Status status = InstallProtocol(handle, name, nullptr);
  return IsError(status) ? status : UninstallProtocol(handle, name, nullptr);
}

Status SignalEventGroup(const Guid& group) {
  efi::Event member = nullptr;
  Status status = BootServices().CreateEventEx(efi::kEventNotifySignal, efi::Tpl::Callback,
                                               SetFlagOnEvent, nullptr, &group, &member);
  if (IsError(status)) return status;
  status = BootServices().SignalEvent(member);
  CloseEventAndClear(member);
  return status;
}

efi::Tpl CurrentTpl() {
  const efi::Tpl tpl = BootServices().RaiseTpl(efi::Tpl::HighLevel);
  BootServices().RestoreTpl(tpl);
  return tpl;
}
