#include "net/pppoe/pppoe.h"

#include <algorithm>

#include "net/client_log.h"
#include "net/wire.h"
#include "platform/base/byte_reader.h"
#include "platform/base/text.h"

namespace {

using efi::ManagedNetwork;

constexpr uint16_t kDiscoveryType = 0x8863;
constexpr uint16_t kEthernetHeaderSize = 14;
constexpr size_t kMaxDiscoveryPayload = 1484;
constexpr size_t kTagHeaderSize = 4;
constexpr EthernetAddress kBroadcast = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr std::string_view kService = "BIOS";
constexpr uint64_t kRetryInterval = Milliseconds(500);
constexpr int kMaxRetries = 5;
// The retries end a discovery long before this.
constexpr uint64_t kDiscoveryLimit = Seconds(10);

enum class Tag : uint16_t {
  EndOfList = 0,
  ServiceName = 0x0101,
  AcName = 0x0102,
  HostUniq = 0x0103,
  AcCookie = 0x0104,
  ServiceNameError = 0x0201,
  AcSystemError = 0x0202,
  GenericError = 0x0203,
};

std::string_view ErrorName(Tag tag) {
  if (tag == Tag::ServiceNameError) return "Service-Name-Error";
  return tag == Tag::AcSystemError ? "AC-System-Error" : "Generic-Error";
}

void PPPOE_Add_Tag(Bytes& payload, Tag tag, ByteView value) {
  if (payload.size() + kTagHeaderSize + value.size() > kMaxDiscoveryPayload) return;
  AppendBigU16(payload, static_cast<uint16_t>(tag));
  AppendBigU16(payload, value.size());
  AppendBytes(payload, value);
}

// The payload is never logged: a login carries the password, and a rejection may quote one.
void LogFrame(std::string_view what, uint16_t type, uint8_t code, uint16_t session, size_t length) {
  DebugPrint("%a: Protocol Type=%x, VersionType=%x, code=%02x, Session ID=%04x, Length=%04x\n",
             what, type, ZelmPppoeData::kVersionAndType, code, session, length);
}

bool HasEnded(PppState state) {
  return state >= PppState::Starting && state <= PppState::Stopped;
}

}  // namespace

struct PppoeService::Frame {
  EthernetAddress destination;
  EthernetAddress source;
  Code code;
  uint16_t session_id;
  ByteView payload;
};

struct PppoeService::Tags {
  static std::optional<Tags> Parse(ByteView payload) {
    Tags tags;
    ByteReader reader(payload);
    while (!reader.AtEnd()) {
      const Tag tag{reader.BigU16()};
      const ByteView value = reader.Bytes(reader.BigU16());
      if (tag == Tag::EndOfList) {
        if (!value.empty()) reader.Fail();
        break;
      }
      if (tag == Tag::ServiceName) {
        tags.last_service_is_ours = SameBytes(value, ElementBytes(kService));
        tags.offers_our_service |= *tags.last_service_is_ours;
      }
      if (tag == Tag::HostUniq) tags.host_uniq = value;
      if (tag == Tag::AcCookie) tags.cookie = value;
      tags.names_concentrator |= tag == Tag::AcName;
      if (tag >= Tag::ServiceNameError && tag <= Tag::GenericError) tags.error = tag;
    }
    return reader.Ok() ? std::optional(tags) : std::nullopt;
  }

  std::optional<bool> last_service_is_ours;
  bool offers_our_service = false;
  bool names_concentrator = false;
  std::optional<Tag> error;
  ByteView host_uniq;
  ByteView cookie;
};

PppoeService::PppoeService(const PppoeConfig& account)
    : account_(account),
      ppp_(account_, [this](ByteView payload) { PPPOE_Send_Frame(Code::Data, payload); }),
      reception_([this] { PPPOE_FrameReceived(); }) {}

Status PppoeService::PPPOE_ConfigureMnp(uint16_t ethernet_type) {
  const ManagedNetwork::Config config{
      .protocol_filter = ethernet_type, .unicast = true, .broadcast = true, .flush_on_reset = true};
  return network_.Call(&ManagedNetwork::Configure, &config);
}

Status PppoeService::PPPOE_Start(efi::Handle controller) {
  DebugPrint("PPPOE Start\n");
  if (!controller) return Status::Aborted;
  Status status = network_.Create(controller);
  if (Failed(status, "Create Mnp Child Fail= %r\n")) return status;
  status = PPPOE_ConfigureMnp(kDiscoveryType);
  if (Failed(status, "Include Mnp Configuration Table Fail = %r\n")) return status;
  efi::SimpleNetworkMode mode{};
  status = network_.Call(&ManagedNetwork::GetModeData, nullptr, &mode);
  if (Failed(status, "Get Underlayer Mode(SnpMode) Fail = %r\n")) return status;
  std::copy_n(mode.current_address.begin(), own_address_.size(), own_address_.begin());
  DebugPrint("ConfigPtr->Login_Name = %a\n", account_.Login_Name);
  status = CreateTimer(timer_, PPPOE_Timer, this, efi::TimerDelay::Periodic, kRetryInterval);
  if (!Failed(status, "Init create Callback event = %r\n"))
    DebugPrint("PPPOE Environment Success\n");
  return status;
}

void PppoeService::PPPOE_Send_Frame(Code code, ByteView payload) {
  const uint16_t type = code == Code::Data ? ZelmPppoeData::kSessionType : kDiscoveryType;
  LogFrame("PPPOE_Send_Frame", type, static_cast<uint8_t>(code), session_id_, payload.size());
  std::erase_if(transmissions_, [](const auto& sent) { return sent->request.IsDone(); });
  Transmission& next = *transmissions_.emplace_back(std::make_unique<Transmission>());
  AppendValue(next.frame, code == Code::Padi ? kBroadcast : server_address_);
  AppendValue(next.frame, own_address_);
  AppendBigU16(next.frame, type);
  next.frame.insert(next.frame.end(), {ZelmPppoeData::kVersionAndType, static_cast<uint8_t>(code)});
  AppendBigU16(next.frame, session_id_);
  AppendBigU16(next.frame, payload.size());
  AppendBytes(next.frame, payload);

  const auto size = static_cast<uint32_t>(next.frame.size());
  next.data = {.data_length = size - kEthernetHeaderSize,
               .header_length = kEthernetHeaderSize,
               .fragment_count = 1,
               .fragment = {size, next.frame.data()}};
  const Status status = network_.Call(&ManagedNetwork::Transmit, next.request.Prepare(&next.data));
  if (Failed(status, "Mnp Transmit Fail\n")) transmissions_.pop_back();
}

void PppoeService::SendDiscoveryRequest() {
  const bool searching = state_ == State::PadiSent;
  DebugPrint("PPPOE %a\n", searching ? "PADI" : "PADR");
  Bytes payload;
  PPPOE_Add_Tag(payload, Tag::ServiceName, ElementBytes(kService));
  PPPOE_Add_Tag(payload, Tag::HostUniq, BytesOf(++host_uniq_));
  if (!cookie_.empty()) PPPOE_Add_Tag(payload, Tag::AcCookie, cookie_);
  PPPOE_Send_Frame(searching ? Code::Padi : Code::Padr, payload);
}

void PppoeService::PPPOETerminate() {
  DebugPrint("PPPOETerminate\n");
  if (state_.exchange(State::Idle) == State::Session) PPPOE_Send_Frame(Code::Padt, {});
}

void EFIAPI PppoeService::PPPOE_Timer(efi::Event, void* context) {
  auto& self = *static_cast<PppoeService*>(context);
  if (self.state_ != State::PadiSent && self.state_ != State::PadrSent) return;
  if (self.retries_++ < kMaxRetries) return self.SendDiscoveryRequest();
  DebugPrint("PPPOE Debug Message:%a retries exceeded\n",
             self.state_ == State::PadiSent ? "PADI" : "PADR");
  self.PPPOETerminate();
}

Status PppoeService::PPPOE_Discovery() {
  DebugPrint("PPPOE Discovery Phase\n");
  {
    const RaisedTpl alone(efi::Tpl::Callback);
    const Status status = network_.Call(&ManagedNetwork::Receive, reception_.Prepare());
    if (IsError(status)) return status;
    state_ = State::PadiSent;
    SendDiscoveryRequest();
  }
  WaitUntil(kDiscoveryLimit,
            [&] { return state_ != State::PadiSent && state_ != State::PadrSent; });
  if (state_ == State::Session) return Status::Success;
  DebugPrint("Discovery fail\n");
  return Status::Unsupported;
}

void PppoeService::PPPOE_FrameReceived() {
  const auto* received = static_cast<ManagedNetwork::ReceiveData*>(reception_.token.packet);
  if (!network_ || Failed(reception_.token.status, "Mnp error, Status=%r.\n") || !received) return;
  Receive_PPPOE_Frame(*received);
  BootServices().SignalEvent(received->recycle);
  network_.Call(&ManagedNetwork::Receive, reception_.Prepare());
}

void PppoeService::Receive_PPPOE_Frame(const ManagedNetwork::ReceiveData& received) {
  ByteReader reader({received.data, received.data_length});
  const uint8_t version = reader.U8();
  Frame frame{.code = Code{reader.U8()},
              .session_id = reader.BigU16(),
              .payload = reader.Bytes(reader.BigU16())};
  if (!reader.Ok() || version != ZelmPppoeData::kVersionAndType)
    return DebugPrint("Packet is Invalid\n");
  std::copy_n(received.destination, frame.destination.size(), frame.destination.begin());
  std::copy_n(received.source, frame.source.size(), frame.source.begin());
  LogFrame("Receive_PPPOE_Frame", received.protocol, static_cast<uint8_t>(frame.code),
           frame.session_id, frame.payload.size());
  if (frame.destination != own_address_) return DebugPrint("Packet is not directly for us\n");
  received.protocol == kDiscoveryType ? PPPOE_Receive_Discovery(frame)
                                      : PPPOE_Receive_Session(frame);
}

void PppoeService::PPPOE_Receive_Discovery(const Frame& frame) {
  const auto tags = Tags::Parse(frame.payload);
  if (!tags) return DebugPrint("Tags is Invalid\n");
  if (frame.code == Code::Pado && state_ == State::PadiSent)
    return PPPOE_Receive_PADO(frame, *tags);
  if (frame.source != server_address_) return DebugPrint("Packet not from expected server\n");
  if (frame.code == Code::Pads && state_ == State::PadrSent)
    return PPPOE_Receive_PADS(frame, *tags);
  if (frame.code != Code::Padt || state_ != State::Session)
    return DebugPrint("State Error: %d\n", state_.load());
  DebugPrint("PPPOEReceivePADT\n");
  if (frame.session_id != 0 && frame.session_id == session_id_) state_ = State::Terminated;
}

void PppoeService::PPPOE_Receive_PADO(const Frame& frame, const Tags& tags) {
  DebugPrint("PPPOE Receive PADO\n");
  if (frame.session_id != 0) return DebugPrint("PADO with nonzero session id\n");
  if (!SameBytes(tags.host_uniq, BytesOf(host_uniq_))) return DebugPrint("HaveHostUniq = 0\n");
  if (!tags.names_concentrator) return DebugPrint("ACName == NULL\n");
  if (tags.error) return DebugPrint("ERROR Type\n");
  if (!tags.offers_our_service) return DebugPrint("CheckPassFlag = 0\n");
  server_address_ = frame.source;
  cookie_ = ToVector(tags.cookie);
  state_ = State::PadrSent;
  retries_ = 0;
  SendDiscoveryRequest();
}

void PppoeService::PPPOE_Receive_PADS(const Frame& frame, const Tags& tags) {
  DebugPrint("PPPOE Receive PADS\n");
  if (!tags.last_service_is_ours || !SameBytes(tags.host_uniq, BytesOf(host_uniq_))) return;
  if (tags.error) return DebugPrint("ErrorType: %a\n", ErrorName(*tags.error));
  session_id_ = frame.session_id;
  state_ = State::Session;
  if (!*tags.last_service_is_ours || Failed(PPPOE_ConfigureMnp(ZelmPppoeData::kSessionType),
                                            "Mnp Configuration Data Fail = %r\n")) {
    return PPPOETerminate();
  }
  ppp_.lcp_state = PppState::ReqSent;
}

void PppoeService::PPPOE_Receive_Session(const Frame& frame) {
  if (frame.code != Code::Data) return DebugPrint("Session stage packet with non-0 code\n");
  if (state_ != State::Session || frame.session_id != session_id_)
    return DebugPrint("Session id is no match\n");
  if (frame.source != server_address_) return DebugPrint("Packet not from expected server\n");
  ppp_.PPP_Interpret(frame.payload);
}

bool PppoeService::Await(const std::function<bool()>& is_reached) {
  const auto has_failed = [&] {
    return state_ != State::Session || HasEnded(ppp_.lcp_state) || HasEnded(ppp_.ipcp_state);
  };
  return WaitUntil(kPppPhaseLimit, [&] { return has_failed() || is_reached(); }) && !has_failed();
}

// After a login the server opens the exchange of addresses. That is awaited here, so that IPCP
// always goes on from the state in which the server's request is acknowledged.
Status PppoeService::Authenticate() {
  const bool chap = ppp_.auth_choice == PppAuthChoice::Chap;
  DebugPrint("!!PPP %a Configure Request!!\n", chap ? "CHAP" : "PAP");
  if (!chap) {
    const RaisedTpl alone(efi::Tpl::Callback);
    ppp_.PAP_Send_Authentication();
  }
  if (!Await([&] { return ppp_.login != PppLogin::Pending; }) || ppp_.login == PppLogin::Refused) {
    DebugPrint("%a_FAIL\n", chap ? "CHAP" : "PAP");
    return Status::InvalidParameter;
  }
  if (Await([&] { return ppp_.ipcp_state >= PppState::AckSent; })) return Status::Success;
  DebugPrint("IPCP_FAIL\n");
  return Status::Unsupported;
}

Status PppoeService::PPPOE_Session(Ipv4Address& local_address, Ipv4Address& primary_dns) {
  DebugPrint("PPPOE Session Phase start\n");
  if (state_ != State::Session) return Status::NotReady;
  {
    DebugPrint("!!PPP LCP Configure Request!!\n");
    const RaisedTpl alone(efi::Tpl::Callback);
    ppp_.LCP_Send_Config_Req();
  }
  if (!Await([&] { return ppp_.lcp_state == PppState::Opened; })) {
    DebugPrint("LCP_FAIL\n");
    return Status::Unsupported;
  }

  const bool logs_in = ppp_.auth_choice != PppAuthChoice::None;
  if (const Status status = logs_in ? Authenticate() : Status::Success; IsError(status))
    return status;
  {
    DebugPrint("!!PPP IPCP Configure Request!!\n");
    const RaisedTpl alone(efi::Tpl::Callback);
    ppp_.ipcp_state = logs_in ? PppState::AckSent : PppState::ReqSent;
    ppp_.NCP_IP_Send_Config_Req();
  }
  if (!Await([&] { return ppp_.ipcp_state == PppState::Opened; })) {
    DebugPrint("IPCP_FAIL\n");
    return Status::Unsupported;
  }

  DebugPrint("!!PPP Connect IpConfig!!\n");
  const RaisedTpl alone(efi::Tpl::Callback);
  local_address = ppp_.local_address;
  primary_dns = ppp_.primary_dns;
  return Init_MnpConfig();
}

// The record stays installed for good, because its consumer keeps a pointer to it.
Status PppoeService::Init_MnpConfig() {
  static ZelmPppoeData record;
  auto* published = LocateProtocol<ZelmPppoeData>();
  if (!published) {
    efi::Handle image = ImageHandle();
    const Status status = InstallProtocol(image, record);
    if (Failed(status, "ZelmPppoeData InstallProtocolInterface Status=%r\n")) return status;
    published = &record;
  }
  *published = {.active = 1,
                .ClientAddress = own_address_,
                .ServerAddress = server_address_,
                .session_id = __builtin_bswap16(session_id_)};
  return Status::Success;
}

void PppoeService::PPPOE_Stop() {
  DebugPrint("PPPOE_Stop start\n");
  const RaisedTpl alone(efi::Tpl::Callback);
  if (auto* published = LocateProtocol<ZelmPppoeData>()) published->active = 0;
  CloseEventAndClear(timer_);
  PPPOETerminate();
  network_.Destroy();
}
