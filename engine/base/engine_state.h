// The state that all of the engine shares: the phase of the boot, what the user asked for, and
// the handles that the engine owns.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/setup_request.h"
#include "platform/protocols/display_delegate.h"
#include "platform/protocols/platform_boot.h"
#include "platform/protocols/post_screen.h"
#include "platform/uefi/types.h"

namespace efi {
struct GraphicsOutput;
}
struct HookTable;

// Why this boot is special. Other modules write these values into the "BootFlow" variable.
enum class BootFlowCondition : uint32_t {
  Normal = 0,
  Error = 1,
  Recovery = 2,
  FirmwareUi = 4,  // The operating system asked for setup.
  NoSetup = 5,
  BootPopup = 6,
  PlatformBoot = 7,  // The platform starts the first option itself.
  PlatformPage = 9,
  HotKeyOption = 0xA,
  ShowImage = 0xB,
  KeyHandler = 0x1005,
  FirmwareUpdate = 0xA001,
  PlatformFirmwareUpdate = 0xA002,
};

enum class AccessLevel : uint32_t { None = 0, User = 1, Full = 2 };

// What a boot-flow condition runs first.
using BootFlowCallback = Status (*)();

struct EngineState {
  PostPhase post_status;
  uint64_t boot_flow_nesting = 0;  // RunBootFlow calls in progress.
  BootFlowCondition current_condition = BootFlowCondition::Normal;
  AccessLevel access_level = AccessLevel::None;

  SetupRequest setup_request;
  bool setup_running = false;
  // The start page of the request, as a number of the model that was built last (0 when none was
  // asked for or the model has none).
  uint16_t setup_start_page = 0;
  bool setup_entry_announced = false;

  // What the POST hot keys have chosen, beyond the condition.
  std::optional<uint16_t> hot_key_option;
  BootFlowCallback key_handler_callback = nullptr;
  bool boot_menu_announced = false;

  bool post_messages_enabled = true;
  bool post_screen_ready = false;  // InitPostScreen has run.
  bool post_interaction_started = false;
  uint8_t quiet_boot_active = 0;  // The LogoMode on display; 0 once text has replaced the logo.

  efi::Handle engine_handle = nullptr;  // Carries the engine's protocols.
  efi::HiiHandle engine_hii_handle = nullptr;
  efi::Handle key_status_handle = nullptr;
  efi::Event post_key_poll_timer = nullptr;
  efi::Event boot_key_timer = nullptr;  // For a build that polls keys until the boot itself.
  efi::Event console_input_watch = nullptr;
  std::array<efi::Event, 2> shell_watches{};
  efi::GraphicsOutput* graphics_output = nullptr;
  LegacyRegionProtocol::Copy legacy_acpi_pointer;

  DisplayDelegateProtocol* display_delegate = nullptr;
  std::vector<DisplayDelegateProtocol::Language> delegate_languages;
  uint64_t delegate_language_count = 0;
  uint8_t delegate_scratch = 0;

  // From the build's EngineSettings.
  uint16_t password_multiplier = 0;
  const HookTable* hook_table = nullptr;  // Without one, every hook runs its default.
};

EngineState& Engine();
