// The way to the update server, from the link up to the open HTTP connection.
#pragma once

#include <memory>
#include <variant>

#include "net/access/interfaces.h"

struct DhcpLink {};
struct FixedLink {
  Ipv4Address address;
  Ipv4Address mask;
  Ipv4Address gateway;
  Ipv4Address resolver;
};
using LinkChoice = std::variant<DhcpLink, PppoeConfig, FixedLink>;

// Everything that it has started is stopped when it goes.
class UpdateConnection {
 public:
  // Null when there is no way to the host. On a board with two adapters both are tried.
  static std::unique_ptr<UpdateConnection> Open(const LinkChoice& link, std::string_view host);
  ~UpdateConnection();

  // Their `Instance` is this connection.
  NetworkClients& clients = InstallNetworkClients();

 private:
  Status BringUp(const DhcpLink& link);
  Status BringUp(const PppoeConfig& account);
  Status BringUp(const FixedLink& link);
  Status Resolve(std::string_view host, Ipv4Address& address);
  Status Connect(std::string_view host);
  // Null when there is no such handle.
  efi::Handle Adapter(LocateControllers locate) const;

  size_t adapter_index_ = 0;
  CableIpConfig ip_;
  Ipv4Address resolver_{};
  std::unique_ptr<PppoeService> pppoe_;
  HttpInstance http_;
};
