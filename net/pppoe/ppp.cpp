#include "net/pppoe/ppp.h"

#include <algorithm>

#include "net/pppoe/md5.h"
#include "platform/base/byte_reader.h"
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

bool PppContext::Negotiate(const Packet& packet, std::atomic<PppState>& state) {
  const PppState now = state;
  const auto start_over = [&] {
    SendConfigureRequest(packet.protocol);
    state = ReqSent;
  };
  switch (packet.code) {
    case Code::ConfigureRequest: {
      if (now == Stopping) return true;
      if (now == Opened) SendConfigureRequest(packet.protocol);
      const bool acceptable = packet.protocol == PppProtocol::Lcp ? LCP_Configure_Req_Check(packet)
                                                                  : NCP_Configure_Req_Check(packet);
      if (now != AckRcvd) {
        state = acceptable ? AckSent : ReqSent;
      } else if (acceptable) {
        state = Opened;
      }
      return true;
    }
    case Code::ConfigureAck:
      if (now == ReqSent) state = AckRcvd;
      if (now == AckSent) state = Opened;
      if (now == AckRcvd || now == Opened) start_over();
      return true;
    case Code::TerminateRequest:
      Answer(packet, Code::TerminateAck, packet.data);
      state = now == Stopping ? Starting : now == Opened ? Stopping : ReqSent;
      if (now == Stopping) lcp_state = Starting;
      return true;
    case Code::TerminateAck:
      if (now == Stopping) state = lcp_state = Stopped;
      if (now == AckRcvd) state = ReqSent;
      if (now == Opened) start_over();
      return true;
    default:
      return false;
  }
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

void PppContext::PPP_LCP_Interpret(const Packet& packet) {
  const PppState now = lcp_state;
  DebugPrint("LCPCurrentState = %x\nreceived LCP code is %d\n", now, packet.code);
  if (now < Stopping || Negotiate(packet, lcp_state)) return;
  const bool acknowledged = now == AckRcvd || now == Opened;
  switch (packet.code) {
    case Code::ConfigureNak:
      // Before either side has agreed, only a looped-back number leads to a new request.
      if (now == Stopping || LCP_Configure_Nak_Check(packet) == (now == ReqSent)) return;
      LCP_Send_Config_Req();
      if (acknowledged) lcp_state = ReqSent;
      return;
    case Code::ConfigureReject:
      if (!acknowledged) return;
      LCP_Send_Config_Req();
      lcp_state = ReqSent;
      return;
    case Code::CodeReject:
      if (now == Opened) Send(packet.protocol, Code::TerminateRequest, ++identifier_, {});
      lcp_state = now == Opened ? Stopping : Stopped;
      return;
    case Code::EchoRequest:
      if (Bytes reply = ToVector(packet.data); now != Stopping && StoreAt(reply, 0, magic_)) {
        DebugPrint("LCP Send Echo Reply\n");
        Answer(packet, Code::EchoReply, reply);
      }
      return;
    case Code::DiscardRequest:
      return;
    default:
      if (packet.code != Code::EchoReply || now != Opened)
        Answer(packet, Code::CodeReject, packet.whole);
  }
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
  const PppState now = ipcp_state;
  if (now < Stopping || Negotiate(packet, ipcp_state)) return;
  if (packet.code == Code::ConfigureNak) {
    if (now == Stopping || (!NCP_Configure_Nak_Check(packet) && now != Opened)) return;
    NCP_IP_Send_Config_Req();
    if (now != AckSent) ipcp_state = ReqSent;
  } else if (packet.code == Code::ConfigureReject) {
    const bool address_kept = NCP_IP_Configure_Reject_Check(packet);
    if (now == Opened) {
      if (address_kept) return;
      Send(packet.protocol, Code::TerminateRequest, ++identifier_, {});
      ipcp_state = Stopping;
    } else if (address_kept == (now == Stopping)) {
      ipcp_state = lcp_state = Stopped;
    } else if (address_kept) {
      NCP_IP_Send_Config_Req();
      if (now == AckRcvd) ipcp_state = ReqSent;
    }
  } else if (packet.code != Code::EchoReply || now != Stopping) {
    Answer(packet, Code::CodeReject, packet.whole);
  }
}
