#include "net/update_connection.h"

#include "net/dhcp.h"
#include "net/dns.h"
#include "net/settings.h"

namespace {

constexpr int kDnsAttempts = 3;
constexpr Ipv4Address kPointToPointMask = {255, 255, 255, 255};

size_t CountAdapters(const LinkChoice& link) {
  if (std::holds_alternative<DhcpLink>(link)) return LocateHandles(efi::Dhcp4::kBindingGuid).size();
  if (std::holds_alternative<PppoeConfig>(link))
    return LocateHandles(efi::ManagedNetwork::kBindingGuid).size();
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

efi::Handle UpdateConnection::Adapter(const Guid& binding) const {
  const std::vector<efi::Handle> handles = LocateHandles(binding);
  return adapter_index_ < handles.size() ? handles[adapter_index_] : nullptr;
}

Status UpdateConnection::BringUp(const DhcpLink&) {
  resolver_ = kUpdateServer.resolver;
  return Cable_Init(Adapter(efi::Dhcp4::kBindingGuid), ip_);
}

Status UpdateConnection::BringUp(const PppoeConfig& account) {
  ip_.mask = kPointToPointMask;
  pppoe_ = std::make_unique<PppoeService>(account);
  Status status = pppoe_->PPPOE_Start(Adapter(efi::ManagedNetwork::kBindingGuid));
  if (!IsError(status)) status = pppoe_->PPPOE_Discovery();
  if (!IsError(status)) status = pppoe_->PPPOE_Session(ip_.station, resolver_);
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
    DebugPrint("DNS Init Start\n");
    DnsInstance dns;
    dns.server = attempt == 0 ? resolver_ : kUpdateServer.resolver;
    dns.station = ip_.station;
    dns.mask = ip_.mask;
    status = DNS_Connect(Adapter(efi::Udp4::kBindingGuid), &ip_, dns);
    if (!IsError(status)) status = DNS_GetIPbyName(dns, host, address);
  }
  return status == kDnsAnswerRefused ? Status::NotFound : status;
}

Status UpdateConnection::Connect(std::string_view host) {
  Ipv4Address server{};
  if (const Status status = Resolve(host, server); IsError(status)) return status;
  DebugPrint("HTTP Init Start\n");
  http.station = ip_.station;
  http.mask = ip_.mask;
  return HTTP_Connect(Adapter(efi::Tcp4::kBindingGuid), &ip_, server, http);
}
