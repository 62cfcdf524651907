// The client's side of PPP: the link (LCP), the login (PAP or CHAP) and the addresses (IPCP). It
// answers what arrives and never repeats a request; whoever drives it sets the time limits.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "net/link_config.h"
#include "platform/base/bytes.h"

struct PppoeConfig {
  static constexpr size_t kMaxLength = 40;

  ~PppoeConfig();

  std::string Login_Name;
  std::string Login_Password;
};

enum class PppProtocol : uint16_t {
  Ipv4 = 0x0021,
  Ipcp = 0x8021,
  Lcp = 0xC021,
  Pap = 0xC023,
  Chap = 0xC223
};
enum class PppState : uint8_t {
  Initial,
  Starting,
  Closed,
  Stopped,
  Closing,
  Stopping,
  ReqSent,
  AckRcvd,
  AckSent,
  Opened
};
enum class PppAuthChoice : uint8_t { None, Chap, Pap };
enum class PppLogin : uint8_t { Pending, Accepted, Refused };

class PppContext {
 public:
  static constexpr uint16_t kMru = 1492;
  // Gets the protocol's number followed by the packet.
  using Sender = std::function<void(ByteView payload)>;

  // The code of a control packet, which the automaton's rows are named by.
  enum class Code : uint8_t;

  PppContext(const PppoeConfig& account, Sender send) : account_(account), send_(std::move(send)) {}

  void PPP_Interpret(ByteView payload);
  void LCP_Send_Config_Req();
  void PAP_Send_Authentication();
  void NCP_IP_Send_Config_Req();

  std::atomic<PppState> lcp_state = PppState::Initial;
  std::atomic<PppState> ipcp_state = PppState::Initial;
  std::atomic<PppAuthChoice> auth_choice = PppAuthChoice::None;
  std::atomic<PppLogin> login = PppLogin::Pending;
  Ipv4Address local_address{};
  Ipv4Address primary_dns{};

 private:
  struct Packet;

  void Send(PppProtocol protocol, Code code, uint8_t identifier, ByteView data);
  void Answer(const Packet& packet, Code code, ByteView data);
  // Takes the cell of the protocol's automaton for the packet's code and the protocol's state.
  void Negotiate(const Packet& packet, std::atomic<PppState>& state);
  void SendConfigureRequest(PppProtocol protocol);

  void PPP_LCP_Interpret(const Packet& packet);
  // These return whether they found nothing to object to.
  bool LCP_Configure_Req_Check(const Packet& packet);
  bool LCP_Configure_Nak_Check(const Packet& packet);
  bool NCP_Configure_Req_Check(const Packet& packet);
  bool NCP_Configure_Nak_Check(const Packet& packet);
  bool NCP_IP_Configure_Reject_Check(const Packet& packet);
  void SendEchoReply(const Packet& packet);

  void PPP_NCP_IP_Interpret(const Packet& packet);
  void PPP_PAP_Interpret(const Packet& packet);
  void PPP_CHAP_Interpret(const Packet& packet);
  Ipv4Address* AddressOfOption(uint8_t type);

  const PppoeConfig& account_;
  Sender send_;
  uint8_t identifier_ = 0;
  uint32_t magic_ = 0;  // As last offered.
  Ipv4Address secondary_dns_{};
  bool address_assigned_ = false;
  bool request_primary_dns_ = true;
  bool request_secondary_dns_ = true;
};
