// Events, timers, event groups and task priority.
#pragma once

#include "platform/base/firmware.h"

// Timer times count in units of 100 ns.
constexpr uint64_t Milliseconds(uint64_t count) {
  return count * 10'000;
}
constexpr uint64_t Seconds(uint64_t count) {
  return Milliseconds(count * 1000);
}

// Creates and arms a timer; without `notify` it can be waited for. On failure `event` is null.
Status CreateTimer(efi::Event& event, efi::EventNotify notify, void* context, efi::TimerDelay delay,
                   uint64_t time, efi::Tpl tpl = efi::Tpl::Callback);

// Creates an event that runs `notify` at callback level whenever the protocol is installed.
Status WatchProtocol(efi::Event& event, const Guid& protocol, efi::EventNotify notify,
                     void* context = nullptr, void** registration = nullptr);

// Closes the event unless it is null.
void CloseEventAndClear(efi::Event& event);

// A notify function whose context, unless null, is a bool to set.
void EFIAPI SetFlagOnEvent(efi::Event event, void* context);

// A named event is a null interface that is installed and at once removed again, which wakes
// everyone who watches that protocol.
Status SignalNamedEvent(const Guid& name);

// Signals a UEFI event group, such as ready-to-boot.
Status SignalEventGroup(const Guid& group);

efi::Tpl CurrentTpl();

// Keeps notifications up to a level from running for as long as it lives.
class RaisedTpl {
 public:
  explicit RaisedTpl(efi::Tpl tpl) : previous_(BootServices().RaiseTpl(tpl)) {}
  ~RaisedTpl() { BootServices().RestoreTpl(previous_); }
  RaisedTpl(const RaisedTpl&) = delete;
  RaisedTpl& operator=(const RaisedTpl&) = delete;

 private:
  efi::Tpl previous_;
};

// Drops to application level for as long as it lives.
class LoweredTpl {
 public:
  LoweredTpl() : previous_(BootServices().RaiseTpl(efi::Tpl::HighLevel)) {
    BootServices().RestoreTpl(efi::Tpl::Application);
  }
  ~LoweredTpl() { BootServices().RaiseTpl(previous_); }
  LoweredTpl(const LoweredTpl&) = delete;
  LoweredTpl& operator=(const LoweredTpl&) = delete;

 private:
  efi::Tpl previous_;
};
