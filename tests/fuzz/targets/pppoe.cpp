// What a concentrator sends: PPPoE discovery and session frames, with the PPP packets inside them,
// handed to a whole connection attempt.
#include "net/pppoe/pppoe.h"
#include "net/stack_requests.h"
#include "platform/base/byte_reader.h"
#include "platform/base/protocols.h"
#include "tests/fakes/fake_firmware.h"
#include "tests/fixtures/net/fake_managed_network.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

// Time passes in large steps, so that an attempt that has run out of frames ends soon. A frame
// arrives at each step, as an answer would; more would only make the run longer.
constexpr uint64_t kPollTime = Milliseconds(100);
constexpr size_t kMaxFrames = 128;

// An adapter that hands over the input's frames, one at each step while a receive is posted. Each
// frame, from its destination address on, follows its size in two bytes, most significant first;
// an empty one is a failed receive.
class Line {
 public:
  explicit Line(ByteView input) : input_(input) {
    CreateTimer(tick_, Deliver, this, efi::TimerDelay::Periodic, kPollTime);
  }
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;
  ~Line() { CloseEventAndClear(tick_); }

  efi::Handle Adapter() const { return network_.Adapter(); }
  bool Finished() const { return !input_.Ok() || input_.AtEnd() || delivered_ == kMaxFrames; }

 private:
  static void EFIAPI Deliver(efi::Event, void* context) {
    auto& self = *static_cast<Line*>(context);
    if (self.Finished()) {
      BootServices().SetTimer(self.tick_, efi::TimerDelay::Cancel, 0);
      return;
    }
    if (!self.network_.IsReceiving()) return;
    ++self.delivered_;
    self.network_.Deliver(self.input_.Bytes(self.input_.BigU16()));
  }

  FakeManagedNetwork network_;
  ByteReader input_;
  size_t delivered_ = 0;
  efi::Event tick_ = nullptr;
};

}  // namespace

void FuzzPppoe(ByteView input) {
  Script& script = Firmware().script;
  const uint64_t poll_time = std::exchange(script.time_per_poll, kPollTime);
  // The patience counts from the last step of a script, and these runs have none: it is measured
  // from now, so that it holds for this run alone.
  script.patience = Firmware().events.Now() + Seconds(120);
  {
    const Line line(input);
    const PppoeConfig account{"user", "secret"};
    PppoeService service(account);
    Ipv4Address local_address{};
    Ipv4Address dns{};
    if (!IsError(service.PPPOE_Start(line.Adapter())) && !IsError(service.PPPOE_Discovery()))
      service.PPPOE_Session(local_address, dns);
    // What comes after a session is set up reaches it too.
    WaitUntil(kMaxFrames * kPollTime, [&] { return line.Finished(); });
  }
  script.time_per_poll = poll_time;
}
