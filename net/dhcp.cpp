#include "net/dhcp.h"

#include "net/client_log.h"
#include "net/stack_requests.h"

namespace {

constexpr uint64_t kLeaseLimit = Seconds(11);
// The parameters that we ask for: subnet mask, router and name server.
constexpr uint8_t kParameterRequest[] = {55, 3, 1, 3, 6};
constexpr const uint8_t* kOptions[] = {kParameterRequest};

}  // namespace

Status Cable_Init(efi::Handle controller, CableIpConfig& config) {
  if (!controller) {
    DebugPrint("Cable_Init invalid parameters!\n");
    return Status::InvalidParameter;
  }
  NetworkRequest completion;
  NetworkChild<efi::Dhcp4> dhcp;
  Status status = dhcp.Create(controller);
  if (Failed(status, "Cable_Init create service child fail -%r!\n")) return status;

  efi::Dhcp4::Mode mode{};
  dhcp.Call(&efi::Dhcp4::GetModeData, &mode);
  if (mode.state == efi::Dhcp4::kBound) {
    DebugPrint("Cable_Init DHCP already complete!\n");
  } else {
    mode.config.option_count = std::size(kOptions);
    mode.config.options = kOptions;
    status = dhcp.Call(&efi::Dhcp4::Configure, &mode.config);
    if (Failed(status, "Cable_Init DHCP configurature fail -%r!\n")) return status;
    status = dhcp.Call(&efi::Dhcp4::Start, completion.token.event);
    if (Failed(status, "Cable_Init start fail -%r!\n")) return status;
    if (!WaitUntil(kLeaseLimit, [&] { return completion.IsDone(); })) status = Status::Timeout;
    if (Failed(status, "Cable_Init timeout fail -%r!\n")) return status;
    dhcp.Call(&efi::Dhcp4::GetModeData, &mode);
    if (mode.state != efi::Dhcp4::kBound) return Status::NotFound;
  }

  config = {mode.client_address, mode.subnet_mask, {{.gateway = mode.router_address}}};
  DebugPrint("Cable_Init start success:\n    %a\n    %a\n    %a\n", AddressText(config.station),
             AddressText(config.mask), AddressText(mode.router_address));
  return Status::Success;
}
