// What a concentrator sends: PPPoE discovery and session frames, with the PPP packets inside them,
// handed to a whole connection attempt.
#include "net/pppoe/pppoe.h"
#include "net/support.h"
#include "platform/base/byte_reader.h"
#include "platform/base/protocols.h"
#include "tests/fakes/fake_firmware.h"
#include "tests/fakes/thunk.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

using Network = efi::ManagedNetwork;

constexpr size_t kEthernetHeaderSize = 14;
constexpr efi::MacAddress kOwnAddress = {2, 0, 0, 0, 0, 1};
// Time passes in large steps, so that an attempt that has run out of frames ends soon. A frame
// arrives at each step, as an answer would; more would only make the run longer.
constexpr uint64_t kPollTime = Milliseconds(100);
constexpr size_t kMaxFrames = 128;

// An adapter that hands over the input's frames, one at each step while a receive is posted.
// Each frame, from its destination address on, follows its 16-bit size; an empty one is a failed
// receive.
class Line : public Network, public efi::ServiceBinding {
 public:
  explicit Line(ByteView input) : Network{}, efi::ServiceBinding{}, input_(input) {
    CreateChild = kMethod<efi::ServiceBinding, &Line::Create>;
    DestroyChild = kMethod<efi::ServiceBinding, &Line::Destroy>;
    GetModeData = kMethod<Network, &Line::Mode>;
    Configure = kMethod<Network, &Line::Accept>;
    Transmit = kMethod<Network, &Line::Take>;
    Receive = kMethod<Network, &Line::Post>;
    InstallProtocol(adapter_, kBindingGuid, static_cast<efi::ServiceBinding*>(this));
    BootServices().CreateEvent(0, efi::Tpl::Callback, nullptr, nullptr, &data_.recycle);
    CreateTimer(tick_, Deliver, this, efi::TimerDelay::Periodic, kPollTime);
  }

  ~Line() {
    CloseEventAndClear(tick_);
    CloseEventAndClear(data_.recycle);
    UninstallProtocol(adapter_, kBindingGuid, static_cast<efi::ServiceBinding*>(this));
  }

  efi::Handle Adapter() const { return adapter_; }
  bool Finished() const { return !input_.Ok() || input_.AtEnd() || delivered_ == kMaxFrames; }

 private:
  Status Create(efi::Handle* child) {
    return InstallProtocol(*child, kGuid, static_cast<Network*>(this));
  }
  Status Destroy(efi::Handle child) {
    return UninstallProtocol(child, kGuid, static_cast<Network*>(this));
  }
  Status Mode(Config*, efi::SimpleNetworkMode* mode) {
    mode->current_address = kOwnAddress;
    return Status::Success;
  }
  Status Accept(const Config* config) {
    if (!config) posted_ = nullptr;
    return Status::Success;
  }
  Status Post(efi::NetworkToken* token) {
    posted_ = token;
    return Status::Success;
  }
  Status Take(efi::NetworkToken* token) {
    token->status = Status::Success;
    return BootServices().SignalEvent(token->event);
  }

  static void EFIAPI Deliver(efi::Event, void* context) {
    auto& self = *static_cast<Line*>(context);
    if (self.Finished()) {
      BootServices().SetTimer(self.tick_, efi::TimerDelay::Cancel, 0);
      return;
    }
    if (!self.posted_) return;
    const ByteView frame = self.input_.Bytes(self.input_.BigU16());
    ++self.delivered_;
    efi::NetworkToken& token = *std::exchange(self.posted_, nullptr);
    token.status = frame.empty() ? Status::DeviceError : Status::Success;
    token.packet = frame.empty() ? nullptr : self.Unpack(frame);
    BootServices().SignalEvent(token.event);
  }

  // A copy of the frame's own size, so that the sanitizers see a read past its end. The network
  // never hands over less than the Ethernet header.
  Network::ReceiveData* Unpack(ByteView frame) {
    frame_ = ToVector(frame);
    frame_.resize(std::max(frame_.size(), kEthernetHeaderSize));
    data_.destination = frame_.data();
    data_.source = frame_.data() + sizeof(EthernetAddress);
    data_.protocol = static_cast<uint16_t>(frame_[12] << 8 | frame_[13]);
    data_.data = frame_.data() + kEthernetHeaderSize;
    data_.data_length = static_cast<uint32_t>(frame_.size() - kEthernetHeaderSize);
    return &data_;
  }

  ByteReader input_;
  Bytes frame_;
  efi::Handle adapter_ = nullptr;
  efi::Event tick_ = nullptr;
  efi::NetworkToken* posted_ = nullptr;
  size_t delivered_ = 0;
  Network::ReceiveData data_{};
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
