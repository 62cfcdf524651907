#include "net/dns.h"

#include "net/client_log.h"
#include "net/wire.h"
#include "platform/base/byte_reader.h"
#include "platform/base/text.h"

namespace {

constexpr uint16_t kPort = 53;
constexpr uint64_t kAnswerLimit = Seconds(10);
constexpr size_t kHeaderSize = 12;
constexpr size_t kMaxLabel = 63;
constexpr size_t kMaxName = 253;
constexpr uint16_t kResponse = 0x8000;
constexpr uint16_t kRecursionDesired = 0x0100;
constexpr uint16_t kRecursionAvailable = 0x0080;
constexpr uint32_t kTypeAClassIn = 0x0001'0001;

std::nullopt_t Refuse(std::string_view reason) {
  ReportDebugText(reason);
  return std::nullopt;
}

// A name ends with the root label, or with a pointer to the rest of it.
void SkipName(ByteReader& reader) {
  uint8_t length = reader.U8();
  for (; length != 0 && length <= kMaxLabel; length = reader.U8()) reader.Skip(length);
  if (length != 0) reader.Skip(1);
}

}  // namespace

Bytes BuildDnsQuery(uint16_t id, std::string_view host) {
  if (host.size() > kMaxName) return {};
  Bytes query;
  for (const uint16_t field : {id, kRecursionDesired, uint16_t{1}}) AppendBigU16(query, field);
  query.resize(kHeaderSize);
  for (const std::string_view label : Split(host, '.')) {
    if (label.empty() || label.size() > kMaxLabel) return {};
    query.push_back(static_cast<uint8_t>(label.size()));
    AppendBytes(query, ElementBytes(label));
  }
  query.push_back(0);
  AppendValue(query, __builtin_bswap32(kTypeAClassIn));
  return query;
}

std::optional<Ipv4Address> DNS_CheckAnswer(ByteView query, ByteView answer) {
  ByteReader reader(answer);
  if (!SameBytes(reader.Bytes(2), query.first(2))) return Refuse("Transaction ID wrong!\n");
  const uint16_t flags = reader.BigU16();
  if (!(flags & kResponse) || !(flags & kRecursionAvailable)) {
    return Refuse("Query error: not standard query!\n");
  }
  if (reader.BigU16() != 1) return Refuse("question count wrong!\n");
  const uint16_t record_count = reader.BigU16();
  reader.Seek(kHeaderSize);
  const ByteView name =
      query.subspan(kHeaderSize, query.size() - kHeaderSize - sizeof(kTypeAClassIn));
  if (!SameBytes(reader.Bytes(name.size()), name)) return Refuse("question query wrong!\n");
  if (reader.BigU32() != kTypeAClassIn) return Refuse("Not Type A,Class IN!\n");

  for (uint16_t record = 0; record < record_count && reader.Ok(); ++record) {
    SkipName(reader);
    const uint32_t kind = reader.BigU32();
    reader.Skip(sizeof(uint32_t));  // The time to live.
    const ByteView data = reader.Bytes(reader.BigU16());
    DebugPrint("AnswerLen = %d\n", data.size());
    if (kind == kTypeAClassIn && data.size() == sizeof(Ipv4Address))
      return LoadAt<Ipv4Address>(data, 0);
  }
  return Refuse("no IP answer!\n");
}

void DNS_Init(DnsInstance& dns, const Ipv4Address& server, const CableIpConfig& link) {
  DebugPrint("DNS Init Start\n");
  dns.server = server;
  dns.station = link.station;
  dns.mask = link.mask;
}

Status DNS_Connect(efi::Handle device, const CableIpConfig* routes, DnsInstance& dns) {
  if (!device) return Status::Aborted;
  DebugPrint("DNS Connect start\n");
  Status status = dns.udp.Create(device);
  if (Failed(status, "Open Udp4 Protocol Fail\n")) return status;
  const efi::Udp4::Config config{.accept_broadcast = true,
                                 .allow_duplicate_port = true,
                                 .time_to_live = 64,
                                 .station_address = dns.station,
                                 .subnet_mask = dns.mask,
                                 .remote_address = dns.server,
                                 .remote_port = kPort};
  status = dns.udp.Call(&efi::Udp4::Configure, &config);
  if (Failed(status, "Configure UDP4 Instance Fail\n")) return status;
  status = dns.udp.AddRoutes(routes);
  Failed(status, "DNS add route table fail\n");
  return status;
}

Status DNS_GetIPbyName(DnsInstance& dns, std::string_view host, Ipv4Address& address) {
  const auto id = static_cast<uint16_t>(NET_GenerateId());
  DebugPrint("DNS_GetIPbyName TransactionID = %X\n", id);
  dns.query = BuildDnsQuery(id, host);
  if (dns.query.empty()) return Status::InvalidParameter;
  const auto size = static_cast<uint32_t>(dns.query.size());
  dns.transmit_data = {
      .data_length = size, .fragment_count = 1, .fragment = {size, dns.query.data()}};
  Status status = dns.request.Run(dns.udp, &efi::Udp4::Transmit, &dns.transmit_data, kAnswerLimit);
  if (Failed(status, "DNSTransmit Fail\n")) return status;

  DebugPrint("DNS Receive\n");
  status = dns.request.Run(dns.udp, &efi::Udp4::Receive, nullptr, kAnswerLimit);
  if (Failed(status, "DNS Receive Fail: %r\n")) return status;
  const auto& received = *static_cast<efi::Udp4::ReceiveData*>(dns.request.token.packet);
  const efi::Fragment first = received.fragment_count != 0 ? received.fragment : efi::Fragment{};
  const auto found =
      DNS_CheckAnswer(dns.query, {static_cast<uint8_t*>(first.buffer), first.length});
  BootServices().SignalEvent(received.recycle);
  if (!found) return kDnsAnswerRefused;
  address = *found;
  DebugPrint("RemoteIP = %a\n", AddressText(address));
  return Status::Success;
}
