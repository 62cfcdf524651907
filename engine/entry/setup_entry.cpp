#include "engine/post/setup_entry.h"

#include <utility>

#include "engine/base/engine_state.h"
#include "engine/base/hooks.h"
#include "engine/base/setup_front_end.h"
#include "engine/security/boot_password.h"
#include "platform/base/debug.h"
#include "platform/base/events.h"
#include "platform/base/protocols.h"

namespace {

constexpr Guid kSetupEntryEvent = "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid;
constexpr uint32_t kProgressUserSetup = 0x03050007;

}  // namespace

void NotifySetupEntry() {
  if (std::exchange(Engine().setup_entry_announced, true)) return;
  SignalNamedEvent(kSetupEntryEvent);
  DispatchHook(Hooks().enter_setup, CheckSetupPassword);
  // The password prompt may have changed the mode under graphical setup.
  const PostStatus status = Engine().post_status;
  if (status >= PostStatus::EnteringSetup && status <= PostStatus::BootPopup) {
    SelectGraphicsMode1024x768();
  }
  SignalNamedEvent(kSetupEntryEvent);
  ReportProgressCode(kProgressUserSetup);
}

void CallOsLoaderPlatformProtocol() {
  if (auto* platform = LocateProtocol<OsLoaderRequestProtocol>()) platform->OnSetupEntered();
}
