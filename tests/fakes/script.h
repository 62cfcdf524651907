// The user at the machine. A test queues steps and then calls the code under test; each step runs
// once that code has been idle for a moment, so no key is typed ahead.
//
//   firmware.script.Key(efi::kScanRight).Then([&] { EXPECT_...; }).Type(u"\r");
#pragma once

#include <csetjmp>
#include <deque>
#include <functional>
#include <string_view>

#include "platform/base/events.h"

class Script {
 public:
  Script& Then(std::function<void()> step);
  Script& Key(uint16_t scan_code, uint32_t shift_state = 0);
  // A step for each character: '\r' is Enter, '\b' Backspace.
  Script& Type(std::u16string_view text, uint32_t shift_state = 0);
  Script& Wait(uint64_t time);
  // Holds the later steps back until the condition is true.
  Script& Until(std::function<bool()> condition);
  bool Finished() const { return steps_.empty(); }

  // Runs code that may never return. True when it was cut short by a reset, by Halt(), or because
  // it still waited when the patience ran out. Its stack is not unwound then.
  bool RunUntilHalt(const std::function<void()>& code);
  // Returns only outside RunUntilHalt.
  void Halt();

  // For the fakes: the code under test polled and found nothing, used up time, or took input.
  void Idle();
  void Spend(uint64_t time);
  void NoteActivity() { idle_time_ = 0, idle_polls_ = 0; }

  uint64_t time_per_poll = Milliseconds(5);
  uint64_t pause_between_steps = Milliseconds(30);
  // Code that waits this long without a step running is stuck, which stops the test.
  uint64_t patience = Seconds(120);

 private:
  // A step returns false to be tried again.
  std::deque<std::function<bool()>> steps_;
  uint64_t idle_time_ = 0;
  uint64_t time_since_step_ = 0;
  int idle_polls_ = 0;
  std::jmp_buf* halt_target_ = nullptr;
};
