#include "engine/startup/console_watch.h"

#include <utility>

#include "engine/base/engine_state.h"
#include "engine/post/graphics.h"
#include "engine/post/post_screen.h"
#include "platform/base/events.h"
#include "platform/base/protocols.h"
#include "platform/protocols/mouse_driver.h"

namespace {

efi::Handle NextArrival(const ConsoleWatch& watch) {
  efi::Handle handle = nullptr;
  size_t size = sizeof(handle);
  const Status status = BootServices().LocateHandle(efi::SearchType::ByRegisterNotify, nullptr,
                                                    watch.registration, &size, &handle);
  return IsError(status) ? nullptr : handle;
}

// Returns whether the handle counts as the arrival of that console.
bool Accept(const ConsoleWatch& watch, efi::Handle handle) {
  if (&watch == &ConsoleWatches().graphics) {
    if (!HasProtocol(handle, efi::DevicePathNode::kGuid)) return false;
    Engine().graphics_output = HandleProtocol<efi::GraphicsOutput>(handle);
  }
  if (&watch == &ConsoleWatches().input && !watch.arrived) {
    efi::SystemTable& system = SystemTable();
    if (!system.console_in) return false;
    // The platform keeps all of its console protocols on the output handle.
    if (system.console_out_handle && system.console_in_handle != system.console_out_handle) {
      system.console_in_handle = system.console_out_handle;
      UpdateTableCrc(system.header);
    }
  }
  return true;
}

void EFIAPI OnConsoleProtocolArrival(efi::Event, void* context) {
  if (Engine().post_status >= PostStatus::EnteringSetup) return;
  auto& watch = *static_cast<ConsoleWatch*>(context);
  const bool known = watch.arrived;
  while (const efi::Handle handle = NextArrival(watch)) watch.arrived |= Accept(watch, handle);
  if (known || !watch.arrived) return;

  const ConsoleWatchState& consoles = ConsoleWatches();
  if (!consoles.graphics.arrived || !consoles.control.arrived || !consoles.output.arrived) return;
  if (!Engine().post_screen_ready) InitPostScreen();
  if (SystemTable().console_in) CompletePostScreen();
}

void EFIAPI OnGraphicsOutputArrival(efi::Event, void*) {
  LocateGraphicsOutput();
}

}  // namespace

ConsoleWatchState& ConsoleWatches() {
  static ConsoleWatchState state;
  return state;
}

Status RegisterConsoleWatches() {
  ConsoleWatchState& consoles = ConsoleWatches();
  const std::pair<ConsoleWatch&, Guid> watches[] = {
      {consoles.graphics, efi::GraphicsOutput::kGuid},
      {consoles.control, ConsoleControlProtocol::kGuid},
      {consoles.input, efi::SimpleTextInput::kGuid},
      {consoles.output, efi::SimpleTextOutput::kGuid},
      {consoles.mouse, MouseDriverProtocol::kGuid},
  };
  // A watch that fails is no harm: the boot flow sets the screen up at the latest.
  for (const auto& [watch, protocol] : watches) {
    WatchProtocol(watch.event, protocol, OnConsoleProtocolArrival, &watch, &watch.registration);
  }
  const Status status =
      WatchProtocol(consoles.display_change, efi::GraphicsOutput::kGuid, OnGraphicsOutputArrival);

  for (const auto& [watch, protocol] : watches) {
    if (IsError(status)) CloseEventAndClear(watch.event);
    if (watch.event) BootServices().SignalEvent(watch.event);
  }
  if (consoles.display_change) BootServices().SignalEvent(consoles.display_change);
  return status;
}
