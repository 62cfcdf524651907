// Instances of the network stack's protocols, the requests made of them and the bounded wait for
// their completion.
#pragma once

#include <atomic>
#include <functional>
#include <utility>

#include "net/link_config.h"
#include "platform/base/events.h"
#include "platform/base/protocols.h"
#include "platform/uefi/network.h"

// An instance of one of the stack's protocols. When it goes, its pending requests are aborted, so
// declare it after their tokens and buffers.
template <typename Protocol>
class NetworkChild {
 public:
  NetworkChild() = default;
  NetworkChild(const NetworkChild&) = delete;
  NetworkChild& operator=(const NetworkChild&) = delete;
  ~NetworkChild() { Destroy(); }

  Status Create(efi::Handle controller) {
    binding_ = HandleProtocol<efi::ServiceBinding>(controller, Protocol::kBindingGuid);
    if (!binding_) return Status::Unsupported;
    if (const Status status = binding_->CreateChild(binding_, &child_); IsError(status))
      return status;
    protocol_ = HandleProtocol<Protocol>(child_);
    return protocol_ ? Status::Success : Status::LoadError;
  }

  void Destroy() {
    if (Protocol* protocol = std::exchange(protocol_, nullptr))
      protocol->Configure(protocol, nullptr);
    if (child_) binding_->DestroyChild(binding_, std::exchange(child_, nullptr));
  }

  explicit operator bool() const { return protocol_ != nullptr; }

  template <typename Operation, typename... Arguments>
  Status Call(Operation Protocol::* operation, Arguments... arguments) const {
    return protocol_ ? (protocol_->*operation)(protocol_, arguments...) : Status::NotStarted;
  }

  // Those of a null configuration, and those without a gateway, are skipped.
  Status AddRoutes(const CableIpConfig* config) const {
    if (!config) return Status::Success;
    for (const CableIpConfig::Route& route : config->routes) {
      if (route.gateway == Ipv4Address{}) continue;
      const Status status =
          Call(&Protocol::Routes, false, &route.subnet, &route.mask, &route.gateway);
      if (IsError(status)) return status;
    }
    return Status::Success;
  }

 private:
  efi::ServiceBinding* binding_ = nullptr;
  efi::Handle child_ = nullptr;
  Protocol* protocol_ = nullptr;
};

// Asks `is_done` until it says so, or the time is up. Call it below the callback level.
bool WaitUntil(uint64_t limit, const std::function<bool()>& is_done);

// A token that knows when the stack has completed it.
class NetworkRequest {
 public:
  explicit NetworkRequest(std::function<void()> on_done = {});
  NetworkRequest(const NetworkRequest&) = delete;
  NetworkRequest& operator=(const NetworkRequest&) = delete;
  ~NetworkRequest() { CloseEventAndClear(token.event); }

  efi::NetworkToken* Prepare(void* packet = nullptr);
  bool IsDone() const { return done_; }

  // Submits the request and waits for it. After a time-out the stack would still hold the token, so
  // the child is destroyed.
  template <typename Protocol, typename Operation>
  Status Run(NetworkChild<Protocol>& child, Operation operation, void* packet, uint64_t limit) {
    if (const Status status = child.Call(operation, Prepare(packet)); IsError(status))
      return status;
    const auto poll = [&] {
      if (!IsDone()) child.Call(&Protocol::Poll);
      return IsDone();
    };
    if (IsDone() || WaitUntil(limit, poll)) return token.status;
    child.Destroy();
    return Status::Timeout;
  }

  efi::NetworkToken token{};

 private:
  static void EFIAPI OnDone(efi::Event event, void* context);

  std::function<void()> on_done_;
  std::atomic<bool> done_ = false;
};
