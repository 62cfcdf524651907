#include "net/access/interfaces.h"

#include "net/client_log.h"

#include "net/settings.h"

namespace {

template <typename Protocol>
std::vector<efi::Handle> Locate() {
  return LocateHandles(Protocol::kBindingGuid);
}

Status StartPppoe(efi::Handle controller, std::unique_ptr<PppoeService>& service,
                  const PppoeConfig& account) {
  service = std::make_unique<PppoeService>(account);
  return service->PPPOE_Start(controller);
}

constinit NetworkClients clients{
    // The lease is simply left to run out.
    .cable = {.Cable_Locate = Locate<efi::Dhcp4>, .Cable_Init = Cable_Init, .Cable_Stop = [] {}},
    .pppoe = {.PPPOE_Locate = Locate<efi::ManagedNetwork>,
              .PPPOE_Start = StartPppoe,
              .PPPOE_Discovery = [](PppoeService& service) { return service.PPPOE_Discovery(); },
              .PPPOE_Session = [](PppoeService& service, Ipv4Address& local,
                                  Ipv4Address& dns) { return service.PPPOE_Session(local, dns); },
              .PPPOE_Stop = [](std::unique_ptr<PppoeService>& service) { service.reset(); }},
    .dns = {.DNS_Locate = Locate<efi::Udp4>,
            .DNS_Init = DNS_Init,
            .DNS_Connect = DNS_Connect,
            .DNS_GetIPbyName = DNS_GetIPbyName,
            .DNS_GetIdxIPbyName =
                [](DnsInstance& dns, Ipv4Address& address) {
                  return DNS_GetIPbyName(dns, kUpdateServer.public_host, address);
                }},
    .http = {.HTTP_Locate = Locate<efi::Tcp4>,
             .HTTP_StrToIp = HTTP_StrToIp,
             .HTTP_Init = HTTP_Init,
             .HTTP_Connect = HTTP_Connect,
             .GET_Idx = GET_Idx,
             .HTTP_Disconnect = HTTP_Disconnect},
    .download = {.Download_File = Download_File,
                 .HTTP_GetProgress = [](const HttpInstance& http) { return http.progress; },
                 .CopyFileToUSB = CopyFileToUSB},
};

}  // namespace

// The records work whether or not the firmware had room for them, so a failure is only logged.
NetworkClients& InstallNetworkClients() {
  if (IsProtocolInstalled(NetDnsProtocol::kGuid)) return clients;
  efi::Handle handle = nullptr;
  const auto install = [&](const auto&... records) {
    (Failed(InstallProtocol(handle, records), "Install network client = %r\n"), ...);
  };
  install(clients.dns, clients.http, clients.pppoe, clients.cable, clients.download);
  clients.cable.ImageHandle = clients.pppoe.ImageHandle = ImageHandle();
  clients.dns.ImageHandle = clients.http.ImageHandle = ImageHandle();
  clients.pppoe.Handle = clients.dns.Handle = clients.http.Handle = handle;
  return clients;
}
