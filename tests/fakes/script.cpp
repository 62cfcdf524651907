#include "tests/fakes/script.h"

#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "tests/fakes/fake_firmware.h"

namespace {

// More than it takes to drain the keyboard, which must not look like waiting for a key.
constexpr int kIdlePollsBeforeStep = 4;

}  // namespace

Script& Script::Then(std::function<void()> step) {
  steps_.emplace_back([step = std::move(step)] {
    step();
    return true;
  });
  return *this;
}

Script& Script::Key(uint16_t scan_code, uint32_t shift_state) {
  return Then([=] { Firmware().keyboard.PushKey(scan_code, shift_state); });
}

Script& Script::Type(std::u16string_view text, uint32_t shift_state) {
  for (const char16_t character : text) {
    Then([=] { Firmware().keyboard.PushCharacter(character, shift_state); });
  }
  return *this;
}

Script& Script::Wait(uint64_t time) {
  return Until([this, time] { return time_since_step_ >= time; });
}

Script& Script::Until(std::function<bool()> condition) {
  steps_.push_back(std::move(condition));
  return *this;
}

bool Script::RunUntilHalt(const std::function<void()>& code) {
  // What the abandoned stack frames own is lost, as it is at a real reset.
  const __lsan::ScopedDisabler leaks_expected;
  std::jmp_buf target;
  std::jmp_buf* const outer = std::exchange(halt_target_, &target);
  time_since_step_ = 0;
  const bool halted = setjmp(target) != 0;
  if (!halted) code();
  halt_target_ = outer;
  return halted;
}

void Script::Halt() {
  if (halt_target_) std::longjmp(*halt_target_, 1);
}

void Script::Idle() {
  Spend(time_per_poll);
  ++idle_polls_;
  if (steps_.empty() || !Firmware().keyboard.Empty()) return;
  if (idle_polls_ < kIdlePollsBeforeStep || idle_time_ < pause_between_steps) return;
  // Taken off first: a step may run a loop of its own, which goes on with the next steps.
  auto step = std::move(steps_.front());
  steps_.pop_front();
  if (!step()) {
    steps_.push_front(std::move(step));
    return;
  }
  time_since_step_ = 0;
  NoteActivity();
}

void Script::Spend(uint64_t time) {
  idle_time_ += time;
  time_since_step_ += time;
  Firmware().events.Advance(time);
  if (time_since_step_ <= patience) return;
  Halt();
  std::fprintf(stderr, "the code under test waits for ever; %zu steps are left\n", steps_.size());
  __sanitizer_print_stack_trace();
  std::abort();
}
