// The five records through which the front end reaches the network clients. They are installed
// together on one handle, but only this driver calls them, so their operations take C++ types.
#pragma once

#include <memory>

#include "net/dhcp.h"
#include "net/dns.h"
#include "net/download.h"
#include "net/pppoe/pppoe.h"
#include "net/update_index.h"

// The controllers on which a client can work.
using LocateControllers = std::vector<efi::Handle> (*)();

struct NetCableProtocol {
  static constexpr Guid kGuid = "AD5308BB-8507-4A42-A917-45370EDBCFFB"_guid;

  efi::Handle ImageHandle;
  LocateControllers Cable_Locate;
  decltype(&::Cable_Init) Cable_Init;
  void (*Cable_Stop)();
};

struct NetPppoeProtocol {
  static constexpr Guid kGuid = "22F737C9-F55B-4DAF-AC4E-D75EB60FE65A"_guid;

  efi::Handle ImageHandle;
  efi::Handle Handle;
  LocateControllers PPPOE_Locate;
  Status (*PPPOE_Start)(efi::Handle controller, std::unique_ptr<PppoeService>& service,
                        const PppoeConfig& account);
  Status (*PPPOE_Discovery)(PppoeService& service);
  Status (*PPPOE_Session)(PppoeService& service, Ipv4Address& local_address,
                          Ipv4Address& primary_dns);
  void (*PPPOE_Stop)(std::unique_ptr<PppoeService>& service);
};

struct NetDnsProtocol {
  static constexpr Guid kGuid = "523E5D4F-0EEA-44E3-9513-D15B92D20F96"_guid;

  efi::Handle ImageHandle;
  efi::Handle Handle;
  LocateControllers DNS_Locate;
  decltype(&::DNS_Init) DNS_Init;
  decltype(&::DNS_Connect) DNS_Connect;
  decltype(&::DNS_GetIPbyName) DNS_GetIPbyName;
  Status (*DNS_GetIdxIPbyName)(DnsInstance& dns, Ipv4Address& address);
};

struct NetHttpProtocol {
  static constexpr Guid kGuid = "91B026B9-6411-4E82-8426-3AB17C27FC56"_guid;

  efi::Handle ImageHandle;
  efi::Handle Handle;
  HttpInstance* Instance;  // Null without a connection.
  LocateControllers HTTP_Locate;
  decltype(&::HTTP_StrToIp) HTTP_StrToIp;
  decltype(&::HTTP_Init) HTTP_Init;
  decltype(&::HTTP_Connect) HTTP_Connect;
  decltype(&::GET_Idx) GET_Idx;
  void* unused;
  decltype(&::HTTP_Disconnect) HTTP_Disconnect;
};

struct NetDownloadProtocol {
  static constexpr Guid kGuid = "F43B7AC1-F230-4037-B208-095D64858CB6"_guid;

  HttpInstance* Instance;
  decltype(&::Download_File) Download_File;
  DownloadProgress (*HTTP_GetProgress)(const HttpInstance& http);
  // Only for an image that has passed the check that flashing makes.
  decltype(&::CopyFileToUSB) CopyFileToUSB;
};

struct NetworkClients {
  NetCableProtocol cable;
  NetPppoeProtocol pppoe;
  NetDnsProtocol dns;
  NetHttpProtocol http;
  NetDownloadProtocol download;
};

// Installs them unless they are there already.
NetworkClients& InstallNetworkClients();
