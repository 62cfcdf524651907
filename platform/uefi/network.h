// The network stack: the adapter, raw frames, DHCP, UDP and TCP over IPv4.
#pragma once

#include <array>

#include "platform/uefi/system_table.h"

namespace efi {

using Ipv4Address = std::array<uint8_t, 4>;
using MacAddress = std::array<uint8_t, 32>;

inline constexpr Status kConnectionFin{0x8000'0000'0000'0068};
inline constexpr Guid kIp4ConfigGuid = "3B95AA31-3793-434B-8667-C8070892E05E"_guid;
inline constexpr Guid kIp4Config2Guid = "5B446ED1-E30B-4FAA-871A-3654ECA36080"_guid;

// Makes instances of a protocol. Each protocol below names its binding as kBindingGuid.
struct ServiceBinding {
  Status(EFIAPI* CreateChild)(ServiceBinding* self, Handle* child);
  Status(EFIAPI* DestroyChild)(ServiceBinding* self, Handle child);
};

// Requests that carry no packet take only the first two fields, or a flag in place of the third.
struct NetworkToken {
  Event event;
  Status status;
  void* packet;
};

struct Fragment {
  uint32_t length;
  void* buffer;
};

struct SimpleNetworkMode {
  uint32_t state;
  uint32_t address_size;
  uint32_t media_header_size;
  uint32_t max_packet_size;
  uint32_t storage_and_filter_settings[6];
  MacAddress multicast_filter[16];
  MacAddress current_address;
  MacAddress broadcast_address;
  MacAddress permanent_address;
  uint8_t interface_type;
  bool capabilities[4];
};
static_assert(sizeof(SimpleNetworkMode) == 656);

struct SimpleNetwork {
  static constexpr Guid kGuid = "A19832B9-AC25-11D3-9A2D-0090273FC14D"_guid;

  uint64_t revision;
  void* management[10];
  Status(EFIAPI* GetStatus)(SimpleNetwork* self, uint32_t* interrupts, void** sent_buffer);
  Status(EFIAPI* Transmit)(SimpleNetwork* self, size_t header_size, size_t size, void* buffer,
                           MacAddress* source, MacAddress* destination, uint16_t* protocol);
  Status(EFIAPI* Receive)(SimpleNetwork* self, size_t* header_size, size_t* size, void* buffer,
                          MacAddress* source, MacAddress* destination, uint16_t* protocol);
  Event wait_for_packet;
  SimpleNetworkMode* mode;
};

struct ManagedNetwork {
  static constexpr Guid kGuid = "7AB33A91-ACE5-4326-B572-E7EE33D39F16"_guid;
  static constexpr Guid kBindingGuid = "F36FF770-A7E1-42CF-9ED2-56F0F271F44C"_guid;

  struct Config {
    uint32_t receive_timeout;
    uint32_t transmit_timeout;
    uint16_t protocol_filter;
    bool unicast;
    bool multicast;
    bool broadcast;
    bool promiscuous;
    bool flush_on_reset;
    bool time_stamps;
    bool no_background_polling;
  };

  struct ReceiveData {
    Time time_stamp;
    Event recycle;
    uint32_t packet_length;
    uint32_t header_length;
    uint32_t address_length;
    uint32_t data_length;
    bool broadcast;
    bool multicast;
    bool promiscuous;
    uint16_t protocol;
    const uint8_t* destination;
    const uint8_t* source;
    const uint8_t* media_header;
    const uint8_t* data;
  };

  struct TransmitData {
    MacAddress* destination;
    MacAddress* source;
    uint16_t protocol;
    uint32_t data_length;
    uint16_t header_length;
    uint16_t fragment_count;
    Fragment fragment;
  };

  Status(EFIAPI* GetModeData)(ManagedNetwork* self, Config* config, SimpleNetworkMode* mode);
  Status(EFIAPI* Configure)(ManagedNetwork* self, const Config* config);
  void* multicast[2];
  Status(EFIAPI* Transmit)(ManagedNetwork* self, NetworkToken* token);
  Status(EFIAPI* Receive)(ManagedNetwork* self, NetworkToken* token);
  Status(EFIAPI* Cancel)(ManagedNetwork* self, NetworkToken* token);
  Status(EFIAPI* Poll)(ManagedNetwork* self);
};

struct Dhcp4 {
  static constexpr Guid kGuid = "8A219718-4EF5-4761-91C8-C0F04BDA9E56"_guid;
  static constexpr Guid kBindingGuid = "9D9A39D8-BD42-4A73-A4D5-8EE94BE11380"_guid;
  static constexpr uint32_t kBound = 4;

  struct Config {
    uint32_t discover_tries;
    uint32_t* discover_timeouts;
    uint32_t request_tries;
    uint32_t* request_timeouts;
    Ipv4Address client_address;
    void* callback;
    void* callback_context;
    uint32_t option_count;
    const uint8_t* const* options;
  };

  struct Mode {
    uint32_t state;
    Config config;
    Ipv4Address client_address;
    MacAddress client_mac;
    Ipv4Address server_address;
    Ipv4Address router_address;
    Ipv4Address subnet_mask;
    uint32_t lease_time;
    void* reply;
  };

  Status(EFIAPI* GetModeData)(Dhcp4* self, Mode* mode);
  Status(EFIAPI* Configure)(Dhcp4* self, const Config* config);
  Status(EFIAPI* Start)(Dhcp4* self, Event completion);
};

struct Udp4 {
  static constexpr Guid kGuid = "3AD9DF29-4501-478D-B1F8-7F7FE70E50F3"_guid;
  static constexpr Guid kBindingGuid = "83F01464-99BD-45E5-B383-AF6305D8E9E6"_guid;

  struct Config {
    bool accept_broadcast;
    bool accept_promiscuous;
    bool accept_any_port;
    bool allow_duplicate_port;
    uint8_t type_of_service;
    uint8_t time_to_live;
    bool do_not_fragment;
    uint32_t receive_timeout;
    uint32_t transmit_timeout;
    bool use_default_address;
    Ipv4Address station_address;
    Ipv4Address subnet_mask;
    uint16_t station_port;
    Ipv4Address remote_address;
    uint16_t remote_port;
  };

  struct ReceiveData {
    Time time_stamp;
    Event recycle;
    uint8_t session[12];
    uint32_t data_length;
    uint32_t fragment_count;
    Fragment fragment;
  };

  struct TransmitData {
    void* session;
    Ipv4Address* gateway;
    uint32_t data_length;
    uint32_t fragment_count;
    Fragment fragment;
  };

  void* GetModeData;
  Status(EFIAPI* Configure)(Udp4* self, const Config* config);
  void* Groups;
  Status(EFIAPI* Routes)(Udp4* self, bool remove, const Ipv4Address* subnet,
                         const Ipv4Address* mask, const Ipv4Address* gateway);
  Status(EFIAPI* Transmit)(Udp4* self, NetworkToken* token);
  Status(EFIAPI* Receive)(Udp4* self, NetworkToken* token);
  Status(EFIAPI* Cancel)(Udp4* self, NetworkToken* token);
  Status(EFIAPI* Poll)(Udp4* self);
};

struct Tcp4 {
  static constexpr Guid kGuid = "65530BC7-A359-410F-B010-5AADC7EC2B62"_guid;
  static constexpr Guid kBindingGuid = "00720665-67EB-4A99-BAF7-D3C33A1C7CC9"_guid;

  struct Options {
    uint32_t receive_buffer_size;
    uint32_t send_buffer_size;
    uint32_t max_syn_backlog;
    uint32_t connection_timeout;
    uint32_t data_retries;
    uint32_t fin_timeout;
    uint32_t time_wait_timeout;
    uint32_t keep_alive_probes;
    uint32_t keep_alive_time;
    uint32_t keep_alive_interval;
    bool nagle;
    bool time_stamps;
    bool window_scaling;
    bool selective_ack;
    bool path_mtu_discovery;
  };

  struct Config {
    uint8_t type_of_service;
    uint8_t time_to_live;
    bool use_default_address;
    Ipv4Address station_address;
    Ipv4Address subnet_mask;
    uint16_t station_port;
    Ipv4Address remote_address;
    uint16_t remote_port;
    bool active;
    const Options* options;
  };

  // For both directions. On receiving, the first flag tells of urgent data.
  struct Data {
    bool push;
    bool urgent;
    uint32_t data_length;
    uint32_t fragment_count;
    Fragment fragment;
  };

  void* GetModeData;
  Status(EFIAPI* Configure)(Tcp4* self, const Config* config);
  Status(EFIAPI* Routes)(Tcp4* self, bool remove, const Ipv4Address* subnet,
                         const Ipv4Address* mask, const Ipv4Address* gateway);
  Status(EFIAPI* Connect)(Tcp4* self, NetworkToken* token);
  void* Accept;
  Status(EFIAPI* Transmit)(Tcp4* self, NetworkToken* token);
  Status(EFIAPI* Receive)(Tcp4* self, NetworkToken* token);
  Status(EFIAPI* Close)(Tcp4* self, NetworkToken* token);
  Status(EFIAPI* Cancel)(Tcp4* self, NetworkToken* token);
  Status(EFIAPI* Poll)(Tcp4* self);
};

}  // namespace efi
