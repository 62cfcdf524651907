// Resolves a host name with one recursive query.
#pragma once

#include <optional>

#include "net/link_config.h"
#include "net/stack_requests.h"
#include "platform/base/bytes.h"

// An answer came, and was of no use. It does not count as an error status.
inline constexpr Status kDnsAnswerRefused{1};

struct DnsInstance {
  Ipv4Address server{};
  Ipv4Address station{};
  Ipv4Address mask{};
  Bytes query;
  efi::Udp4::TransmitData transmit_data{};
  NetworkRequest request;
  NetworkChild<efi::Udp4> udp;
};

void DNS_Init(DnsInstance& dns, const Ipv4Address& server, const CableIpConfig& link);
// `routes` may be null.
Status DNS_Connect(efi::Handle device, const CableIpConfig* routes, DnsInstance& dns);
Status DNS_GetIPbyName(DnsInstance& dns, std::string_view host, Ipv4Address& address);

// Empty when the name is not a valid one.
Bytes BuildDnsQuery(uint16_t id, std::string_view host);
std::optional<Ipv4Address> DNS_CheckAnswer(ByteView query, ByteView answer);
