#include "net/access/update_connection.h"

#include "net/settings.h"

namespace {

constexpr int kDnsAttempts = 3;

size_t CountAdapters(const LinkChoice& link) {
  const NetworkClients& clients = InstallNetworkClients();
  if (std::holds_alternative<DhcpLink>(link)) return clients.cable.Cable_Locate().size();
  if (std::holds_alternative<PppoeConfig>(link)) return clients.pppoe.PPPOE_Locate().size();
  const size_t count = LocateHandles(efi::kIp4ConfigGuid).size();
  return count != 0 ? count : LocateHandles(efi::kIp4Config2Guid).size();
}

}  // namespace

std::unique_ptr<UpdateConnection> UpdateConnection::Open(const LinkChoice& link,
                                                         std::string_view host) {
  const size_t count = CountAdapters(link);
  const size_t tries = count > 2 ? 1 : count;
  for (size_t index = 0; index < tries; ++index) {
    auto connection = std::make_unique<UpdateConnection>();
    connection->adapter_index_ = index;
    if (IsError(std::visit([&](const auto& way) { return connection->BringUp(way); }, link)))
      continue;
    if (!IsError(connection->Connect(host))) return connection;
    // Only with fixed addresses is it still unknown whether this adapter has the cable.
    if (!std::holds_alternative<FixedLink>(link)) break;
  }
  return nullptr;
}

UpdateConnection::~UpdateConnection() {
  clients.http.Instance = clients.download.Instance = nullptr;
  clients.http.HTTP_Disconnect(http_);
  pppoe_ ? clients.pppoe.PPPOE_Stop(pppoe_) : clients.cable.Cable_Stop();
}

efi::Handle UpdateConnection::Adapter(LocateControllers locate) const {
  const std::vector<efi::Handle> handles = locate();
  return adapter_index_ < handles.size() ? handles[adapter_index_] : nullptr;
}

Status UpdateConnection::BringUp(const DhcpLink&) {
  resolver_ = kUpdateServer.resolver;
  return clients.cable.Cable_Init(Adapter(clients.cable.Cable_Locate), ip_);
}

Status UpdateConnection::BringUp(const PppoeConfig& account) {
  clients.http.HTTP_StrToIp(u"255.255.255.255", ip_.mask);
  Status status = clients.pppoe.PPPOE_Start(Adapter(clients.pppoe.PPPOE_Locate), pppoe_, account);
  if (!IsError(status)) status = clients.pppoe.PPPOE_Discovery(*pppoe_);
  if (!IsError(status)) status = clients.pppoe.PPPOE_Session(*pppoe_, ip_.station, resolver_);
  if (resolver_ == Ipv4Address{}) resolver_ = kUpdateServer.resolver;
  return status;
}

Status UpdateConnection::BringUp(const FixedLink& link) {
  ip_ = {link.address, link.mask, {{.gateway = link.gateway}}};
  resolver_ = link.resolver;
  return Status::Success;
}

Status UpdateConnection::Resolve(std::string_view host, Ipv4Address& address) {
  Status status = Status::Timeout;
  for (int attempt = 0; attempt < kDnsAttempts && status == Status::Timeout; ++attempt) {
    DnsInstance dns;
    clients.dns.DNS_Init(dns, attempt == 0 ? resolver_ : kUpdateServer.resolver, ip_);
    status = clients.dns.DNS_Connect(Adapter(clients.dns.DNS_Locate), &ip_, dns);
    if (!IsError(status)) status = clients.dns.DNS_GetIPbyName(dns, host, address);
  }
  return status == kDnsAnswerRefused ? Status::NotFound : status;
}

Status UpdateConnection::Connect(std::string_view host) {
  Ipv4Address server{};
  if (const Status status = Resolve(host, server); IsError(status)) return status;
  clients.http.HTTP_Init(http_, ip_);
  clients.http.Instance = clients.download.Instance = &http_;
  return clients.http.HTTP_Connect(Adapter(clients.http.HTTP_Locate), &ip_, server, http_);
}
