#include "net/http.h"

#include <algorithm>

#include "platform/base/text.h"

namespace {

constexpr uint16_t kPort = 80;
constexpr uint64_t kConnectLimit = Seconds(20);
constexpr uint64_t kCloseLimit = Seconds(3);
constexpr uint64_t kOk = 200;
constexpr std::string_view kHeaderEnd = "\r\n\r\n";
constexpr std::string_view kLengthField = "\r\nContent-Length:";

constexpr efi::Tcp4::Options kTcpOptions{.receive_buffer_size = 65535,
                                         .send_buffer_size = 65535,
                                         .max_syn_backlog = 5,
                                         .connection_timeout = 15,
                                         .data_retries = 12,
                                         .fin_timeout = 2,
                                         .time_wait_timeout = 1,
                                         .keep_alive_probes = 6,
                                         .keep_alive_time = 7200,
                                         .keep_alive_interval = 30,
                                         .nagle = true};

std::optional<uint64_t> GetResponseCode(std::string_view header) {
  constexpr size_t kCodeOffset = 9;
  constexpr size_t kCodeDigits = 3;
  const size_t start = header.find("HTTP/");
  if (start == header.npos || !Fits(header.size(), start, kCodeOffset)) return std::nullopt;
  return LeadingNumber(header.substr(start + kCodeOffset, kCodeDigits));
}

template <typename Operation>
Status Transfer(HttpInstance& http, Operation operation, bool push) {
  const auto size = static_cast<uint32_t>(http.buffer.size());
  http.data = {push, false, size, 1, {size, http.buffer.data()}};
  return http.request.Run(http.tcp, operation, &http.data, kHttpIdleLimit);
}

}  // namespace

std::optional<uint64_t> LeadingNumber(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
  return ParseUnsigned(Widen(text.substr(0, text.find_first_not_of("0123456789"))));
}

bool HttpResponse::ParseHeader() {
  const uint64_t code = GetResponseCode(header_).value_or(0);
  DebugPrint("GetResponseCode 2 code = %d\n", code);
  const size_t field = header_.find(kLengthField);
  if (code != kOk || field == header_.npos) return false;
  const auto length = LeadingNumber(std::string_view(header_).substr(field + kLengthField.size()));
  if (!length || *length > kMaxDownload) return false;
  length_ = *length;
  DebugPrint("MediaDataSize = %d\n", length_);
  body_ = PoolBuffer::Allocate(length_ + kMaxPiece);
  return body_.has_value();
}

bool HttpResponse::Add(ByteView piece) {
  if (!body_) {
    const size_t known = header_.size();
    header_.append(piece.begin(), piece.end());
    const size_t end = header_.find(kHeaderEnd);
    if (end == header_.npos) return header_.size() <= kMaxHttpHeader;
    header_.resize(end + kHeaderEnd.size());
    piece = piece.subspan(header_.size() - known);
    if (!ParseHeader()) return false;
  }
  if (!Fits(body_->size(), received_, piece.size())) return false;
  std::ranges::copy(piece, body_->data() + received_);
  received_ += piece.size();
  return true;
}

void HTTP_StrToIp(std::u16string_view text, Ipv4Address& address) {
  constexpr std::u16string_view kSpaces = u" \t\r\n";
  text.remove_prefix(std::min(text.find_first_not_of(kSpaces), text.size()));
  const auto parts = Split(text.substr(0, text.find_first_of(kSpaces)), u'.');
  Ipv4Address parsed{};
  if (parts.size() != parsed.size()) return;
  for (size_t index = 0; index < parsed.size(); ++index) {
    const auto octet = ParseUnsigned(parts[index]);
    if (!octet || *octet > UINT8_MAX) return;
    parsed[index] = static_cast<uint8_t>(*octet);
  }
  address = parsed;
}

void HTTP_Init(HttpInstance& http, const CableIpConfig& link) {
  DebugPrint("HTTP Init Start\n");
  http.station = link.station;
  http.mask = link.mask;
}

Status HTTP_Connect(efi::Handle device, const CableIpConfig* routes, const Ipv4Address& server,
                    HttpInstance& http) {
  if (!device) return Status::Aborted;
  DebugPrint("HTTP Connect\nRemoteAddr = %a \nRemotePort = %d\n", AddressText(server), kPort);
  Status status = http.tcp.Create(device);
  if (Failed(status, "Open Tcp4 Protocol Fail\n")) return status;
  const efi::Tcp4::Config config{.time_to_live = 128,
                                 .station_address = http.station,
                                 .subnet_mask = http.mask,
                                 .remote_address = server,
                                 .remote_port = kPort,
                                 .active = true,
                                 .options = &kTcpOptions};
  status = http.tcp.Call(&efi::Tcp4::Configure, &config);
  if (Failed(status, "Configure Instance Fail\n")) return status;
  status = http.tcp.AddRoutes(routes);
  if (Failed(status, "HTTP add route table fail\n")) return status;
  status = http.request.Run(http.tcp, &efi::Tcp4::Connect, nullptr, kConnectLimit);
  if (!Failed(status, "Connect to Flag Fail=%r\n")) DebugPrint("HTTP Start\n");
  return status;
}

Status HTTP_GET(HttpInstance& http, std::string_view host, std::string_view path) {
  const std::string request = Format(
      "GET %a HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\nHost: %a\r\n"
      "Connection: Keep-Alive\r\n\r\n",
      path, host);
  DebugPrint("TransferData = %a\n", request);
  http.buffer = ToVector(ElementBytes(request));
  const Status status = Transfer(http, &efi::Tcp4::Transmit, true);
  return Failed(status, "GET Fail\n") ? kBadResponse : Status::Success;
}

Status HTTP_RecieveFile(HttpInstance& http, PoolBuffer& body) {
  DebugPrint("HTTP ReceiveFile1\n");
  HttpResponse response;
  efi::Event idle = nullptr;
  Status status = CreateTimer(idle, nullptr, nullptr, efi::TimerDelay::Relative, kHttpIdleLimit);
  http.buffer.resize(HttpResponse::kMaxPiece);
  while (!IsError(status) && !response.IsComplete()) {
    status = Transfer(http, &efi::Tcp4::Receive, false);
    if (IsError(status)) break;
    const size_t before = response.Received();
    const auto piece = Slice(http.buffer, 0, http.data.fragment.length);
    if (!piece || !response.Add(*piece)) {
      status = kBadResponse;
    } else if (response.Received() > before) {
      BootServices().SetTimer(idle, efi::TimerDelay::Relative, kHttpIdleLimit);
      http.progress = {response.Length(), response.Received()};
      if (http.on_progress) http.on_progress();
    } else if (BootServices().CheckEvent(idle) != Status::NotReady) {
      status = Status::Timeout;
    }
  }
  CloseEventAndClear(idle);
  http.progress = {};
  DebugPrint("ReceiveFile fin, Status = %r\n", status);
  if (IsError(status)) return status == efi::kConnectionFin ? status : kBadResponse;
  body = response.TakeBody();
  return Status::Success;
}

void HTTP_Disconnect(HttpInstance& http) {
  http.request.Run(http.tcp, &efi::Tcp4::Close, nullptr, kCloseLimit);
  http.tcp.Destroy();
}
