#include "net/pppoe/ppp.h"

#include <algorithm>
#include <array>
#include <span>

#include "net/pppoe/md5.h"
#include "net/wire.h"
#include "platform/base/byte_reader.h"
#include "platform/base/debug.h"
#include "platform/base/text.h"

enum class PppContext::Code : uint8_t {
  ConfigureRequest = 1,
  ConfigureAck,
  ConfigureNak,
  ConfigureReject,
  TerminateRequest,
  TerminateAck,
  CodeReject,
  ProtocolReject,
  EchoRequest,
  EchoReply,
  DiscardRequest,

  PapRequest = 1,
  PapAck,
  PapNak,

  ChapChallenge = 1,
  ChapResponse,
  ChapSuccess,
  ChapFailure,
};

struct PppContext::Packet {
  PppProtocol protocol;
  Code code;
  uint8_t identifier;
  ByteView whole;
  ByteView data;
  std::vector<ByteView> options;  // Each with its type and length.
};

namespace {

using enum PppState;

constexpr size_t kHeaderSize = 4;
constexpr size_t kOptionHeaderSize = 2;
constexpr uint8_t kCompressedIpv4 = 0x21;

enum LcpOption : uint8_t {
  kMruOption = 1,
  kAccm = 2,
  kAuthentication = 3,
  kMagicNumber = 5,
  kProtocolCompression = 7,
  kAddressCompression = 8,
  kFcsAlternatives = 9
};
enum IpcpOption : uint8_t { kIpAddress = 3, kPrimaryDns = 0x81, kSecondaryDns = 0x83 };

size_t ShortestValue(PppProtocol protocol, uint8_t type) {
  if (protocol == PppProtocol::Ipcp) {
    return type == kIpAddress || type == kPrimaryDns || type == kSecondaryDns ? sizeof(Ipv4Address)
                                                                              : 0;
  }
  if (type == kMruOption || type == kAuthentication) return sizeof(uint16_t);
  return type == kAccm || type == kMagicNumber ? sizeof(uint32_t) : 0;
}

std::optional<std::vector<ByteView>> SplitOptions(PppProtocol protocol, ByteView data) {
  std::vector<ByteView> options;
  while (!data.empty()) {
    const size_t length = LoadAt<uint8_t>(data, 1).value_or(0);
    if (length < kOptionHeaderSize + ShortestValue(protocol, data[0]) || length > data.size())
      return std::nullopt;
    options.push_back(data.first(length));
    data = data.subspan(length);
  }
  return options;
}

template <PlainData T>
void AppendOption(Bytes& out, uint8_t type, const T& value) {
  out.insert(out.end(), {type, uint8_t{kOptionHeaderSize + sizeof(T)}});
  AppendValue(out, value);
}

template <PlainData T>
T OptionValue(ByteView option) {
  return LoadAt<T>(option, kOptionHeaderSize).value_or(T{});
}

void AppendCounted(Bytes& out, ByteView bytes) {
  out.push_back(static_cast<uint8_t>(bytes.size()));
  AppendBytes(out, bytes);
}

ByteView Credential(const std::string& text) {
  return ElementBytes(std::string_view(text).substr(0, PppoeConfig::kMaxLength));
}

// The automaton of the two control protocols, drawn as RFC 1661 draws its own: a row for each code
// received, and in it a cell for each state that takes part in negotiation, from Stopping to
// Opened; in the states before Stopping every packet is ignored. Only received packets are events:
// whoever drives the client sets the state that starts each protocol, and nothing is retransmitted.
//
// A cell takes, in this order: its first action; the check of the packet, which answers it with
// an Ack, a Nak or a Reject as it finds; then the step for the check's verdict, an action and the
// next state. Without a check there is just the one step, and `Stay` is a step that does nothing.
//
//   scr  send a Configure-Request      rcr  check a Configure-Request: passes when it is acceptable
//   sta  send a Terminate-Ack          rcn  check a Configure-Nak: passes when it needs no answer
//   str  send a Terminate-Request      rcj  check a Configure-Reject: passes when it leaves us
//   scj  send a Code-Reject                 the address; the link's rejections always pass
//   ser  send an Echo-Reply

enum class Action : uint8_t { None, Scr, Sta, Str, Scj, Ser };
enum class Check : uint8_t { None, Rcr, Rcn, Rcj };

struct Step {
  Action action = Action::None;
  std::optional<PppState> next;  // Unchanged without one.
  bool link_follows = false;     // The link goes to the same state.
};

struct Cell {
  // A cell without a check is its one step.
  constexpr Cell(Step step) : passed(step) {}
  constexpr Cell(Action first, Check check, Step passed, Step failed)
      : first(first), check(check), passed(passed), failed(failed) {}

  Action first = Action::None;
  Check check = Check::None;
  Step passed;
  Step failed;
};

constexpr PppState kFirstColumn = Stopping;
constexpr size_t kColumns = 5;
static_assert(static_cast<size_t>(Opened) - static_cast<size_t>(kFirstColumn) + 1 == kColumns);

struct Row {
  std::optional<PppContext::Code> received;  // None for every code that has no row of its own.
  std::array<Cell, kColumns> cells;
};

constexpr Step Stay{};

constexpr Step To(PppState next) {
  return {Action::None, next};
}

// For an end of IPCP, which ends the link too.
constexpr Step WithLink(PppState next) {
  return {Action::None, next, true};
}

constexpr Step Do(Action action, Step then = Stay) {
  return {action, then.next, then.link_follows};
}

constexpr Cell Do(Action action, Cell then) {
  return {action, then.check, then.passed, then.failed};
}

constexpr Cell Rcr(Step passed, Step failed) {
  return {Action::None, Check::Rcr, passed, failed};
}

constexpr Cell Rcn(Step passed, Step failed) {
  return {Action::None, Check::Rcn, passed, failed};
}

constexpr Cell Rcj(Step passed, Step failed) {
  return {Action::None, Check::Rcj, passed, failed};
}

using enum Action;
using Code = PppContext::Code;

// clang-format off
constexpr Row kLcpAutomaton[] = {
    {Code::ConfigureRequest, {
        /* Stopping */ Stay,
        /* Req-Sent */ Rcr(To(AckSent), Stay),
        /* Ack-Rcvd */ Rcr(To(Opened), Stay),
        /* Ack-Sent */ Rcr(Stay, To(ReqSent)),
        /* Opened   */ Do(Scr, Rcr(To(AckSent), To(ReqSent)))}},
    {Code::ConfigureAck, {
        /* Stopping */ Stay,
        /* Req-Sent */ To(AckRcvd),
        /* Ack-Rcvd */ Do(Scr, To(ReqSent)),
        /* Ack-Sent */ To(Opened),
        /* Opened   */ Do(Scr, To(ReqSent))}},
    // The check fails on a Nak that carries our own magic number, which it answers. Before either
    // side has agreed, only that leads to a new request.
    {Code::ConfigureNak, {
        /* Stopping */ Stay,
        /* Req-Sent */ Rcn(Stay, Do(Scr)),
        /* Ack-Rcvd */ Rcn(Do(Scr, To(ReqSent)), Stay),
        /* Ack-Sent */ Rcn(Do(Scr), Stay),
        /* Opened   */ Rcn(Do(Scr, To(ReqSent)), Stay)}},
    // The next request carries the same options.
    {Code::ConfigureReject, {
        /* Stopping */ Stay,
        /* Req-Sent */ Stay,
        /* Ack-Rcvd */ Do(Scr, To(ReqSent)),
        /* Ack-Sent */ Stay,
        /* Opened   */ Do(Scr, To(ReqSent))}},
    {Code::TerminateRequest, {
        /* Stopping */ Do(Sta, To(Starting)),
        /* Req-Sent */ Do(Sta),
        /* Ack-Rcvd */ Do(Sta, To(ReqSent)),
        /* Ack-Sent */ Do(Sta, To(ReqSent)),
        /* Opened   */ Do(Sta, To(Stopping))}},
    {Code::TerminateAck, {
        /* Stopping */ To(Stopped),
        /* Req-Sent */ Stay,
        /* Ack-Rcvd */ To(ReqSent),
        /* Ack-Sent */ Stay,
        /* Opened   */ Do(Scr, To(ReqSent))}},
    // Every code that this client sends is one that the link needs.
    {Code::CodeReject, {
        /* Stopping */ To(Stopped),
        /* Req-Sent */ To(Stopped),
        /* Ack-Rcvd */ To(Stopped),
        /* Ack-Sent */ To(Stopped),
        /* Opened   */ Do(Str, To(Stopping))}},
    {Code::ProtocolReject, {
        /* Stopping */ Do(Scj),
        /* Req-Sent */ Do(Scj),
        /* Ack-Rcvd */ Do(Scj),
        /* Ack-Sent */ Do(Scj),
        /* Opened   */ Do(Scj)}},
    {Code::EchoRequest, {
        /* Stopping */ Stay,
        /* Req-Sent */ Do(Ser),
        /* Ack-Rcvd */ Do(Ser),
        /* Ack-Sent */ Do(Ser),
        /* Opened   */ Do(Ser)}},
    {Code::EchoReply, {
        /* Stopping */ Do(Scj),
        /* Req-Sent */ Do(Scj),
        /* Ack-Rcvd */ Do(Scj),
        /* Ack-Sent */ Do(Scj),
        /* Opened   */ Stay}},
    {Code::DiscardRequest, {
        /* Stopping */ Stay,
        /* Req-Sent */ Stay,
        /* Ack-Rcvd */ Stay,
        /* Ack-Sent */ Stay,
        /* Opened   */ Stay}},
    {std::nullopt, {
        /* Stopping */ Do(Scj),
        /* Req-Sent */ Do(Scj),
        /* Ack-Rcvd */ Do(Scj),
        /* Ack-Sent */ Do(Scj),
        /* Opened   */ Do(Scj)}},
};

constexpr Row kIpcpAutomaton[] = {
    {Code::ConfigureRequest, {
        /* Stopping */ Stay,
        /* Req-Sent */ Rcr(To(AckSent), Stay),
        /* Ack-Rcvd */ Rcr(To(Opened), Stay),
        /* Ack-Sent */ Rcr(Stay, To(ReqSent)),
        /* Opened   */ Do(Scr, Rcr(To(AckSent), To(ReqSent)))}},
    {Code::ConfigureAck, {
        /* Stopping */ Stay,
        /* Req-Sent */ To(AckRcvd),
        /* Ack-Rcvd */ Do(Scr, To(ReqSent)),
        /* Ack-Sent */ To(Opened),
        /* Opened   */ Do(Scr, To(ReqSent))}},
    // The check fails on a Nak with an option that it had to reject.
    {Code::ConfigureNak, {
        /* Stopping */ Stay,
        /* Req-Sent */ Rcn(Do(Scr), Stay),
        /* Ack-Rcvd */ Rcn(Do(Scr, To(ReqSent)), Stay),
        /* Ack-Sent */ Rcn(Do(Scr), Stay),
        /* Opened   */ Rcn(Do(Scr, To(ReqSent)), Do(Scr, To(ReqSent)))}},
    // Without an address there is nothing to negotiate for; a rejected name server is no longer
    // asked for, and the request goes out again without it.
    {Code::ConfigureReject, {
        /* Stopping */ Rcj(WithLink(Stopped), Stay),
        /* Req-Sent */ Rcj(Do(Scr), WithLink(Stopped)),
        /* Ack-Rcvd */ Rcj(Do(Scr, To(ReqSent)), WithLink(Stopped)),
        /* Ack-Sent */ Rcj(Do(Scr), WithLink(Stopped)),
        /* Opened   */ Rcj(Stay, Do(Str, To(Stopping)))}},
    {Code::TerminateRequest, {
        /* Stopping */ Do(Sta, WithLink(Starting)),
        /* Req-Sent */ Do(Sta),
        /* Ack-Rcvd */ Do(Sta, To(ReqSent)),
        /* Ack-Sent */ Do(Sta, To(ReqSent)),
        /* Opened   */ Do(Sta, To(Stopping))}},
    {Code::TerminateAck, {
        /* Stopping */ WithLink(Stopped),
        /* Req-Sent */ Stay,
        /* Ack-Rcvd */ To(ReqSent),
        /* Ack-Sent */ Stay,
        /* Opened   */ Do(Scr, To(ReqSent))}},
    {Code::EchoReply, {
        /* Stopping */ Stay,
        /* Req-Sent */ Do(Scj),
        /* Ack-Rcvd */ Do(Scj),
        /* Ack-Sent */ Do(Scj),
        /* Opened   */ Do(Scj)}},
    {std::nullopt, {
        /* Stopping */ Do(Scj),
        /* Req-Sent */ Do(Scj),
        /* Ack-Rcvd */ Do(Scj),
        /* Ack-Sent */ Do(Scj),
        /* Opened   */ Do(Scj)}},
};
// clang-format on

// Every code finds its row.
static_assert(!std::rbegin(kLcpAutomaton)->received && !std::rbegin(kIpcpAutomaton)->received);

// Null in the states that ignore every packet.
const Cell* CellOf(std::span<const Row> automaton, Code received, PppState state) {
  if (state < kFirstColumn) return nullptr;
  const auto row = std::ranges::find_if(
      automaton, [received](const Row& row) { return !row.received || *row.received == received; });
  return &row->cells[static_cast<size_t>(state) - static_cast<size_t>(kFirstColumn)];
}

}  // namespace

PppoeConfig::~PppoeConfig() {
  WipeAndFreeString(Login_Password);
}

void PppContext::Send(PppProtocol protocol, Code code, uint8_t identifier, ByteView data) {
  data = data.first(std::min(data.size(), kMru - kHeaderSize));
  Bytes payload;
  AppendBigU16(payload, static_cast<uint16_t>(protocol));
  payload.insert(payload.end(), {static_cast<uint8_t>(code), identifier});
  AppendBigU16(payload, kHeaderSize + data.size());
  AppendBytes(payload, data);
  send_(payload);
  Wipe(payload);
}

void PppContext::Answer(const Packet& packet, Code code, ByteView data) {
  Send(packet.protocol, code, packet.identifier, data);
}

void PppContext::PPP_Interpret(ByteView payload) {
  ByteReader reader(payload);
  const PppProtocol protocol{reader.BigU16()};
  if (!reader.Ok() || payload[0] == kCompressedIpv4 || protocol == PppProtocol::Ipv4) return;
  Packet packet{protocol, Code{reader.U8()}, reader.U8()};
  const bool negotiates = protocol == PppProtocol::Lcp || protocol == PppProtocol::Ipcp;
  if (!negotiates && protocol != PppProtocol::Pap && protocol != PppProtocol::Chap) {
    return Send(PppProtocol::Lcp, Code::ProtocolReject, packet.identifier, payload);
  }

  const auto whole = Slice(payload, sizeof(protocol), reader.BigU16());
  if (!whole || whole->size() < kHeaderSize) return;
  packet.whole = *whole;
  packet.data = whole->subspan(kHeaderSize);
  if (negotiates && packet.code >= Code::ConfigureRequest && packet.code <= Code::ConfigureReject) {
    auto options = SplitOptions(protocol, packet.data);
    if (!options) return;
    packet.options = std::move(*options);
  }

  switch (protocol) {
    case PppProtocol::Lcp:
      return PPP_LCP_Interpret(packet);
    case PppProtocol::Ipcp:
      return PPP_NCP_IP_Interpret(packet);
    case PppProtocol::Pap:
      return PPP_PAP_Interpret(packet);
    default:
      return PPP_CHAP_Interpret(packet);
  }
}

void PppContext::SendConfigureRequest(PppProtocol protocol) {
  protocol == PppProtocol::Lcp ? LCP_Send_Config_Req() : NCP_IP_Send_Config_Req();
}

void PppContext::Negotiate(const Packet& packet, std::atomic<PppState>& state) {
  const bool lcp = packet.protocol == PppProtocol::Lcp;
  const Cell* cell =
      CellOf(lcp ? std::span<const Row>(kLcpAutomaton) : kIpcpAutomaton, packet.code, state);
  if (!cell) return;
  const auto act = [&](Action action) {
    switch (action) {
      case None:
        return;
      case Scr:
        return SendConfigureRequest(packet.protocol);
      case Sta:
        return Answer(packet, Code::TerminateAck, packet.data);
      case Str:
        return Send(packet.protocol, Code::TerminateRequest, ++identifier_, {});
      case Scj:
        return Answer(packet, Code::CodeReject, packet.whole);
      case Ser:
        return SendEchoReply(packet);
    }
  };
  const auto passes = [&](Check check) {
    switch (check) {
      case Check::Rcr:
        return lcp ? LCP_Configure_Req_Check(packet) : NCP_Configure_Req_Check(packet);
      case Check::Rcn:
        return lcp ? LCP_Configure_Nak_Check(packet) : NCP_Configure_Nak_Check(packet);
      case Check::Rcj:
        return lcp || NCP_IP_Configure_Reject_Check(packet);
      default:
        return true;
    }
  };

  act(cell->first);
  const Step& step = passes(cell->check) ? cell->passed : cell->failed;
  act(step.action);
  if (!step.next) return;
  state = *step.next;
  if (step.link_follows) lcp_state = *step.next;
}

void PppContext::LCP_Send_Config_Req() {
  DebugPrint("LCP Send Config Req\n");
  magic_ = NET_GenerateId();
  Bytes options;
  AppendOption(options, kMruOption, __builtin_bswap16(kMru));
  AppendOption(options, kMagicNumber, magic_);
  Send(PppProtocol::Lcp, Code::ConfigureRequest, ++identifier_, options);
}

bool PppContext::LCP_Configure_Req_Check(const Packet& packet) {
  Bytes naks;
  Bytes rejects;
  for (const ByteView option : packet.options) {
    switch (option[0]) {
      case kAuthentication: {
        const PppProtocol asked{__builtin_bswap16(OptionValue<uint16_t>(option))};
        if (asked == PppProtocol::Chap) {
          DebugPrint("PPP_CHAP_PROTOCOL\n");
          auth_choice = PppAuthChoice::Chap;
        } else if (asked == PppProtocol::Pap) {
          DebugPrint("PPP_PAP_PROTOCOL\n");
          auth_choice = PppAuthChoice::Pap;
        } else {
          AppendOption(naks, kAuthentication,
                       __builtin_bswap16(static_cast<uint16_t>(PppProtocol::Pap)));
        }
        break;
      }
      case kMagicNumber:
        // Our own number means that the line may be looped back.
        if (OptionValue<uint32_t>(option) == magic_)
          AppendOption(naks, kMagicNumber, __builtin_bswap32(NET_GenerateId()));
        break;
      case kMruOption:
      case kAccm:
      case kProtocolCompression:
      case kAddressCompression:
      case kFcsAlternatives:
        break;
      default:
        AppendBytes(rejects, option);
    }
  }
  if (!naks.empty()) {
    DebugPrint("LCP Send NACK Message\n");
    Answer(packet, Code::ConfigureNak, naks);
  } else if (!rejects.empty()) {
    Answer(packet, Code::ConfigureReject, rejects);
  } else {
    DebugPrint("LCP Send ACK Message\n");
    Answer(packet, Code::ConfigureAck, packet.data);
  }
  return naks.empty() && rejects.empty();
}

bool PppContext::LCP_Configure_Nak_Check(const Packet& packet) {
  const bool looped = std::ranges::any_of(packet.options, [&](ByteView option) {
    return option[0] == kMagicNumber && OptionValue<uint32_t>(option) == magic_;
  });
  if (!looped) return true;
  Bytes naks;
  AppendOption(naks, kMagicNumber, __builtin_bswap32(NET_GenerateId()));
  Answer(packet, Code::ConfigureNak, naks);
  return false;
}

void PppContext::SendEchoReply(const Packet& packet) {
  Bytes reply = ToVector(packet.data);
  if (!StoreAt(reply, 0, magic_)) return;
  DebugPrint("LCP Send Echo Reply\n");
  Answer(packet, Code::EchoReply, reply);
}

void PppContext::PPP_LCP_Interpret(const Packet& packet) {
  DebugPrint("LCPCurrentState = %x\nreceived LCP code is %d\n", lcp_state.load(), packet.code);
  Negotiate(packet, lcp_state);
}

void PppContext::PAP_Send_Authentication() {
  DebugPrint("PAP Send Authentication\n");
  Bytes data;
  AppendCounted(data, Credential(account_.Login_Name));
  AppendCounted(data, Credential(account_.Login_Password));
  Send(PppProtocol::Pap, Code::PapRequest, ++identifier_, data);
  Wipe(data);
}

void PppContext::PPP_PAP_Interpret(const Packet& packet) {
  DebugPrint("PPP_PAP_Interpret\n");
  if (packet.code == Code::PapNak) login = PppLogin::Refused;
  if (packet.code != Code::PapAck) return;
  DebugPrint("Authentication Success\nIPCP CurrentState set to REQ_SENT\n");
  login = PppLogin::Accepted;
  ipcp_state = ReqSent;
}

void PppContext::PPP_CHAP_Interpret(const Packet& packet) {
  DebugPrint("PPP_CHAP_Interpret\n");
  if (lcp_state != Opened) return;
  if (packet.code == Code::ChapFailure) login = PppLogin::Refused;
  // A server may challenge again at any time; that must not undo the addresses.
  if (packet.code == Code::ChapSuccess && login.exchange(PppLogin::Accepted) != PppLogin::Accepted)
    ipcp_state = AckRcvd;
  if (packet.code != Code::ChapChallenge) return;

  ByteReader reader(packet.data);
  const ByteView challenge = reader.Bytes(reader.U8());
  if (!reader.Ok()) return;
  Bytes secret;
  secret.reserve(1 + PppoeConfig::kMaxLength + challenge.size());
  secret.push_back(packet.identifier);
  AppendBytes(secret, Credential(account_.Login_Password));
  AppendBytes(secret, challenge);
  Bytes response;
  AppendCounted(response, MD5_Digest(secret));
  Wipe(secret);
  AppendBytes(response, Credential(account_.Login_Name));
  Answer(packet, Code::ChapResponse, response);
}

Ipv4Address* PppContext::AddressOfOption(uint8_t type) {
  if (type == kIpAddress) return &local_address;
  if (type == kPrimaryDns) return &primary_dns;
  return type == kSecondaryDns ? &secondary_dns_ : nullptr;
}

void PppContext::NCP_IP_Send_Config_Req() {
  DebugPrint("NCP_IP_Send_Config_Req\n");
  Bytes options;
  AppendOption(options, kIpAddress, local_address);
  if (request_primary_dns_) AppendOption(options, kPrimaryDns, primary_dns);
  if (request_secondary_dns_) AppendOption(options, kSecondaryDns, secondary_dns_);
  Send(PppProtocol::Ipcp, Code::ConfigureRequest, ++identifier_, options);
}

bool PppContext::NCP_Configure_Req_Check(const Packet& packet) {
  DebugPrint("NCP_Configure_Req_Check\n");
  Bytes rejects;
  for (const ByteView option : packet.options) {
    Ipv4Address* address = AddressOfOption(option[0]);
    const auto value = OptionValue<Ipv4Address>(option);
    if (address == &local_address) {
      // Asking for the server's own address makes it name ours.
      if (value != Ipv4Address{} && !address_assigned_) local_address = value;
    } else if (address && value != Ipv4Address{}) {
      *address = value;
    } else {
      AppendBytes(rejects, option);
    }
  }
  if (rejects.empty()) {
    Answer(packet, Code::ConfigureAck, packet.data);
  } else {
    Answer(packet, Code::ConfigureReject, rejects);
  }
  return rejects.empty();
}

bool PppContext::NCP_Configure_Nak_Check(const Packet& packet) {
  Bytes rejects;
  for (const ByteView option : packet.options) {
    if (Ipv4Address* address = AddressOfOption(option[0])) {
      *address = OptionValue<Ipv4Address>(option);
      address_assigned_ |= address == &local_address;
    } else {
      AppendBytes(rejects, option);
    }
  }
  if (!rejects.empty()) Answer(packet, Code::ConfigureReject, rejects);
  return rejects.empty();
}

bool PppContext::NCP_IP_Configure_Reject_Check(const Packet& packet) {
  DebugPrint("NCP_IP_Configure_Reject_Check\n");
  const auto rejects = [&](uint8_t type) {
    return std::ranges::any_of(packet.options,
                               [type](ByteView option) { return option[0] == type; });
  };
  request_primary_dns_ &= !rejects(kPrimaryDns);
  request_secondary_dns_ &= !rejects(kSecondaryDns);
  return !rejects(kIpAddress);
}

void PppContext::PPP_NCP_IP_Interpret(const Packet& packet) {
  DebugPrint("PPP NCP IP Interpret\n");
  Negotiate(packet, ipcp_state);
}
