// Events, task priority and simulated time. Time passes when the test advances it, and when the
// code under test stalls, waits, or polls and finds nothing.
#pragma once

#include <map>
#include <optional>

#include "platform/uefi/boot_services.h"

class FakeEvents {
 public:
  static void Serve(efi::BootServices& table);

  // In units of 100 ns, as Milliseconds() and Seconds() give them.
  uint64_t Now() const { return now_; }
  // Fires every timer that falls due on the way, in order.
  void Advance(uint64_t time);

  size_t OpenCount() const { return events_.size(); }
  size_t ArmedTimerCount() const;

  Status SignalEvent(efi::Event handle);

 private:
  struct Event {
    uint32_t type;
    efi::Tpl tpl;
    efi::EventNotify notify;
    void* context;
    std::optional<Guid> group;
    bool signalled = false;
    uint64_t queued_as = 0;  // Its place in the order of waiting notifications; 0 for none.
    std::optional<uint64_t> due;
    uint64_t period = 0;
  };

  efi::Tpl RaiseTpl(efi::Tpl tpl);
  void RestoreTpl(efi::Tpl tpl);
  Status CreateEvent(uint32_t type, efi::Tpl tpl, efi::EventNotify notify, void* context,
                     efi::Event* handle);
  Status CreateEventEx(uint32_t type, efi::Tpl tpl, efi::EventNotify notify, void* context,
                       const Guid* group, efi::Event* handle);
  Status SetTimer(efi::Event handle, efi::TimerDelay delay, uint64_t time);
  Status WaitForEvent(size_t count, const efi::Event* handles, size_t* index);
  Status CloseEvent(efi::Event handle);
  Status CheckEvent(efi::Event handle);
  Status Stall(size_t microseconds);

  Event* Find(efi::Event handle);
  Status Poll(efi::Event handle);
  void Mark(Event& event);
  void Queue(Event& event);
  void RunNotifications();

  std::map<efi::Event, Event> events_;
  uintptr_t last_handle_ = 0;
  uint64_t last_queued_ = 0;
  uint64_t now_ = 0;
  efi::Tpl tpl_ = efi::Tpl::Application;
};
