/*
 * Simulates the event, timer and task priority services on a clock of its own. A timer that falls
 * due in Advance signals its event; signalling either marks an event or queues its notification,
 * and RunNotifications calls the queued ones whose level is above the current one. WaitForEvent
 * and CheckEvent go through Poll, which uses up the signalled state, and turn to the script when
 * nothing is ready. Notifications may close or create events, so pointers into events_ must be
 * looked up again after running them.
 */
#include "tests/fakes/fake_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "platform/base/events.h"
#include "tests/fakes/fake_firmware.h"
#include "tests/fakes/thunk.h"

namespace {

// Used when SetTimer is given a time of 0. A periodic timer would otherwise get a period of 0,
// which Advance treats as one-shot.
constexpr uint64_t kTimerTick = Milliseconds(10);

FakeEvents& Self() {
  return Firmware().events;
}

}  // namespace

void FakeEvents::Serve(efi::BootServices& table) {
  table.RaiseTpl = kThunk<Self, &FakeEvents::RaiseTpl>;
  table.RestoreTpl = kThunk<Self, &FakeEvents::RestoreTpl>;
  table.CreateEvent = kThunk<Self, &FakeEvents::CreateEvent>;
  table.CreateEventEx = kThunk<Self, &FakeEvents::CreateEventEx>;
  table.SetTimer = kThunk<Self, &FakeEvents::SetTimer>;
  table.WaitForEvent = kThunk<Self, &FakeEvents::WaitForEvent>;
  table.SignalEvent = kThunk<Self, &FakeEvents::SignalEvent>;
  table.CloseEvent = kThunk<Self, &FakeEvents::CloseEvent>;
  table.CheckEvent = kThunk<Self, &FakeEvents::CheckEvent>;
  table.Stall = kThunk<Self, &FakeEvents::Stall>;
}

void FakeEvents::Advance(uint64_t time) {
  const uint64_t end = now_ + time;
  // Searches afresh after each timer, since a notification may have changed the events. With a 10
  // ms periodic timer set at 0, advancing by 25 ms fires it at 10 and 20, leaves it due at 30 and
  // ends at 25.
  for (;;) {
    efi::Event next = nullptr;
    for (const auto& [handle, event] : events_) {
      if (event.due && *event.due <= end && (!next || event.due < Find(next)->due)) next = handle;
    }
    if (!next) break;
    Event& timer = *Find(next);
    // The clock must not run backwards if a notification has already let time pass beyond this
    // point.
    now_ = std::max(now_, *timer.due);
    // Rearmed before signalling, so a notification that cancels or resets its own timer has the
    // last word, and because the event may be closed by then.
    timer.due = timer.period ? std::optional(now_ + timer.period) : std::nullopt;
    SignalEvent(next);
  }
  now_ = std::max(now_, end);
}

size_t FakeEvents::ArmedTimerCount() const {
  return std::ranges::count_if(events_, [](const auto& entry) { return !!entry.second.due; });
}

efi::Tpl FakeEvents::RaiseTpl(efi::Tpl tpl) {
  EXPECT_GE(tpl, tpl_) << "RaiseTpl to a lower level";
  return std::exchange(tpl_, tpl);
}

void FakeEvents::RestoreTpl(efi::Tpl tpl) {
  EXPECT_LE(tpl, tpl_) << "RestoreTpl to a higher level";
  tpl_ = tpl;
  // Notifications held back by the higher level run now, before the caller goes on.
  RunNotifications();
}

Status FakeEvents::CreateEvent(uint32_t type, efi::Tpl tpl, efi::EventNotify notify, void* context,
                               efi::Event* handle) {
  return CreateEventEx(type, tpl, notify, context, nullptr, handle);
}

Status FakeEvents::CreateEventEx(uint32_t type, efi::Tpl tpl, efi::EventNotify notify,
                                 void* context, const Guid* group, efi::Event* handle) {
  // A notification at Application level could never run, because RunNotifications needs a level
  // above the current one.
  const bool notifies = (type & (efi::kEventNotifyWait | efi::kEventNotifySignal)) != 0;
  if (!handle || (notifies && (!notify || tpl <= efi::Tpl::Application))) {
    return Status::InvalidParameter;
  }
  *handle = reinterpret_cast<efi::Event>(++last_handle_);
  // Handles count up from 1 and are not reused, so a closed handle stays unknown and null is never
  // valid.
  events_[*handle] = {type, tpl, notify, context, group ? std::optional(*group) : std::nullopt};
  return Status::Success;
}

Status FakeEvents::SetTimer(efi::Event handle, efi::TimerDelay delay, uint64_t time) {
  Event* event = Find(handle);
  if (!event || !(event->type & efi::kEventTimer)) return Status::InvalidParameter;
  if (time == 0) time = kTimerTick;
  event->due = delay == efi::TimerDelay::Cancel ? std::nullopt : std::optional(now_ + time);
  event->period = delay == efi::TimerDelay::Periodic ? time : 0;
  return Status::Success;
}

Status FakeEvents::WaitForEvent(size_t count, const efi::Event* handles, size_t* index) {
  if (tpl_ != efi::Tpl::Application) return Status::Unsupported;
  if (count == 0) return Status::InvalidParameter;
  for (;;) {
    for (size_t i = 0; i < count; ++i) {
      // The lowest ready index wins, and later events keep their signal. An invalid event also
      // ends the wait, with index naming it.
      const Status status = Poll(handles[i]);
      if (status == Status::NotReady) continue;
      if (index) *index = i;
      return status;
    }
    Firmware().script.Idle();
  }
}

Status FakeEvents::SignalEvent(efi::Event handle) {
  Event* event = Find(handle);
  if (!event) return Status::InvalidParameter;
  // The whole group is marked before anything runs, as a notification that closed an event could
  // break this loop. The test of event->group keeps two events without a group from matching each
  // other.
  for (auto& [other_handle, other] : events_) {
    if (&other == event || (event->group && other.group == event->group)) Mark(other);
  }
  RunNotifications();
  return Status::Success;
}

Status FakeEvents::CloseEvent(efi::Event handle) {
  // A pending timer or queued notification goes with the event, as both are stored in it.
  if (events_.erase(handle) != 0) return Status::Success;
  ADD_FAILURE() << "CloseEvent of an event that is not open";
  return Status::InvalidParameter;
}

Status FakeEvents::CheckEvent(efi::Event handle) {
  const Status status = Poll(handle);
  if (status == Status::NotReady) Firmware().script.Idle();
  return status;
}

Status FakeEvents::Stall(size_t microseconds) {
  // One microsecond is ten units of 100 ns, so a stall of 50 spends 500.
  Firmware().script.Spend(microseconds * 10);
  return Status::Success;
}

FakeEvents::Event* FakeEvents::Find(efi::Event handle) {
  const auto found = events_.find(handle);
  return found == events_.end() ? nullptr : &found->second;
}

Status FakeEvents::Poll(efi::Event handle) {
  Event* event = Find(handle);
  if (!event || (event->type & efi::kEventNotifySignal)) return Status::InvalidParameter;
  // A wait event gets the chance to signal itself here, provided the current level is below its
  // own.
  if (!event->signalled && (event->type & efi::kEventNotifyWait)) {
    Queue(*event);
    RunNotifications();
    event = Find(handle);
  }
  // Success clears the signal, so one signal satisfies one poll.
  return event && std::exchange(event->signalled, false) ? Status::Success : Status::NotReady;
}

void FakeEvents::Mark(Event& event) {
  if (event.type & efi::kEventNotifySignal) {
    Queue(event);
  } else {
    event.signalled = true;
  }
}

void FakeEvents::Queue(Event& event) {
  // An event that is already queued keeps its place and runs once, however often it was signalled.
  if (event.queued_as == 0) event.queued_as = ++last_queued_;
}

// Runs the highest level first and, within a level, the oldest. If Callback, Notify and Callback
// events are queued in that order at Application level, the second runs first, then the first,
// then the third.
void FakeEvents::RunNotifications() {
  const efi::Tpl resumed = tpl_;
  for (;;) {
    std::pair<const efi::Event, Event>* next = nullptr;
    for (auto& entry : events_) {
      const Event& event = entry.second;
      if (event.queued_as == 0 || event.tpl <= resumed) continue;
      if (!next || event.tpl > next->second.tpl ||
          (event.tpl == next->second.tpl && event.queued_as < next->second.queued_as)) {
        next = &entry;
      }
    }
    if (!next) return;
    // Cleared before the call so that the notification can queue its event again. next is not
    // touched afterwards, since the event may be closed.
    next->second.queued_as = 0;
    tpl_ = next->second.tpl;
    next->second.notify(next->first, next->second.context);
    tpl_ = resumed;
  }
}
