// PPP over Ethernet: finds an access concentrator, runs PPP with it and publishes the session.
#pragma once

#include <memory>

#include "net/pppoe/ppp.h"
#include "net/stack_requests.h"
#include "platform/protocols/pppoe_data.h"

// For each of the link, the login and the addresses.
inline constexpr uint64_t kPppPhaseLimit = Seconds(15);

// One attempt. Whatever it has started ends with it.
class PppoeService {
 public:
  explicit PppoeService(const PppoeConfig& account);
  ~PppoeService() { PPPOE_Stop(); }

  Status PPPOE_Start(efi::Handle controller);
  Status PPPOE_Discovery();
  Status PPPOE_Session(Ipv4Address& local_address, Ipv4Address& primary_dns);
  void PPPOE_Stop();

 private:
  enum class State : uint8_t { Idle, PadiSent, PadrSent, Session, Terminated };
  enum class Code : uint8_t {
    Data = 0,
    Pado = 0x07,
    Padi = 0x09,
    Padr = 0x19,
    Pads = 0x65,
    Padt = 0xA7
  };
  struct Frame;
  struct Tags;

  struct Transmission {
    ~Transmission() { Wipe(frame); }

    Bytes frame;
    efi::ManagedNetwork::TransmitData data{};
    NetworkRequest request;
  };

  static void EFIAPI PPPOE_Timer(efi::Event event, void* context);
  Status PPPOE_ConfigureMnp(uint16_t ethernet_type);
  void PPPOE_Send_Frame(Code code, ByteView payload);
  // A PADI or a PADR, as the state asks.
  void SendDiscoveryRequest();
  void PPPOETerminate();

  void PPPOE_FrameReceived();
  void Receive_PPPOE_Frame(const efi::ManagedNetwork::ReceiveData& received);
  void PPPOE_Receive_Discovery(const Frame& frame);
  void PPPOE_Receive_PADO(const Frame& frame, const Tags& tags);
  void PPPOE_Receive_PADS(const Frame& frame, const Tags& tags);
  void PPPOE_Receive_Session(const Frame& frame);

  // False when the link fails or the time is up first.
  bool Await(const std::function<bool()>& is_reached);
  Status Authenticate();
  Status Init_MnpConfig();

  PppoeConfig account_;
  PppContext ppp_;
  std::atomic<State> state_ = State::Idle;
  EthernetAddress own_address_{};
  EthernetAddress server_address_{};
  uint16_t session_id_ = 0;
  uint32_t host_uniq_ = 0;
  int retries_ = 0;
  Bytes cookie_;
  efi::Event timer_ = nullptr;
  std::vector<std::unique_ptr<Transmission>> transmissions_;
  NetworkRequest reception_;
  NetworkChild<efi::ManagedNetwork> network_;
};
