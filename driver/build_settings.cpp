#include "driver/build_settings.h"

#include "engine/base/defaults.h"
#include "engine/base/password_encoding.h"
#include "engine/base/platform_security.h"
#include "engine/boot/boot_hooks.h"
#include "engine/boot/drive_names.h"
#include "engine/model/setup_page_tree.h"
#include "engine/post/graphics.h"
#include "engine/post/post_keys.h"
#include "engine/post/post_logo.h"
#include "engine/post/post_screen.h"
#include "engine/post/setup_entry.h"
#include "engine/security/boot_password.h"
#include "engine/security/drive_relock.h"
#include "engine/security/hdd_security.h"
#include "engine/startup/cmos_flag.h"
#include "engine/startup/engine_start.h"
#include "engine/values/update_counter.h"
#include "frontend/board/board_identity.h"
#include "frontend/fans/fan_page.h"
#include "frontend/session/setup_services.h"
#include "frontend/setup/pictures_ahead.h"
#include "textui/boot_popup.h"
#include "textui/controls/digit_input_handlers.h"

namespace {

constexpr uint16_t kPasswordMultiplier = 0x6D3B;

// The certificate of the emulated machine's test keys, whose private key is public.
constexpr Sha256Digest kTestKeyCertificate = {
    0x28, 0x2E, 0x81, 0x30, 0xB7, 0x07, 0x0F, 0x10, 0x7A, 0xAE, 0xCC, 0x25, 0xD3, 0x99, 0x2C, 0xA4,
    0x44, 0x02, 0x70, 0x86, 0x0B, 0x09, 0x08, 0x87, 0x92, 0xA5, 0x07, 0x5F, 0xAB, 0x0D, 0x13, 0xF8};

template <typename Signature, typename... More>
Hook<Signature> Members(Signature* first, More... more) {
  return std::vector<Signature*>{first, more...};
}

// The hooks that are left out here have nothing to do in this build.
HookTable BuildHookTable() {
  return {
      .draw_logo = Members(DrawPostLogo, ClearBoardImageTextArea, HandleResetRequest,
                           DrawLargeScreenOverlay, SignalConsoleInputReady, DrawBoardImage),
      .post_password = Members(CheckUserPasswordRequest, WatchHddSecurity),
      .enter_setup =
          Members(CheckSetupPassword, DecorateHardDiskOptionNames, CallOsLoaderPlatformProtocol),
      .engine_start =
          Members(OnEngineStart, InstallSetupKeyStatusProtocol, FollowStoredFanSettings),
      .key_to_action = Members(MapKeyToAction),
      .post_key_check = Members(CheckPostKeys, CallPostKeyPlatformProtocol),
      .before_legacy_boot = Members(SetGopModeFromEdid, ClearLegacyRegion),
      .after_legacy_boot = Members(RetryLegacyBoot),
      .before_boot = Members(CancelBootKeyTimer, SetGopModeFromEdid, HandOverAcpiPointer,
                             CallBeforeBootPlatformProtocol, LaunchOsLoaderOnRequest),
      .after_boot = Members(CallAfterBootPlatformProtocol),
      .after_save = Members(CountSetupUpdates),
      .after_load_defaults =
          Members(UpdateSecureBootState, UpdatePcrBankSettings, FollowStoredFanSettings),
      .boot_wait = Members(DecodeFirstPagePicturesAhead),
      .password_transform = Members(EncodePasswordDefault),
      .control_colors = Members(GetDefaultControlColors),
      .after_import_values = Members(FollowStoredFanSettings),
      .after_discard = Members(UpdateSecureBootState, FollowStoredFanSettings),
      .value_changed = Members(FollowStoredFanSettings),
      .boot_popup = Members(RunGraphicalBootMenu),
      .boot_popup_selected = Members(OnBootPopupSelected),
      .load_defaults = Members(LoadDefaultsHandler),
      .before_reset = Members(ClearExtendedCmosFlag, DisableSataSettingsPreservation),
      .mouse_to_action = Members(MapMouseToAction),
      .setup_pages_ready = Members(AdjustSetupPages, InstallDateTimeInputHandlers),
      .post_text_screen = Members(SignalConsoleInputReady),
      .setup_start = Members(WatchCsmPolicy, InstallSetupServices),
  };
}

}  // namespace

BoardIdentity BuiltInBoardIdentity() {
  return {.model = "TALON K300M-FIELDS/ZQ",
          .major_version = "08",
          .minor_version = "09",
          .date = "02/28/2019",
          .flash_lock_password = u"QuietWrites"};
}

const EngineSettings& BuildSettings() {
  static const EngineSettings settings{
      .hooks = BuildHookTable(),
      .password_multiplier = kPasswordMultiplier,
      .hide_hidden_boot_options = false,
      .flagged_certificates = {kTestKeyCertificate},
  };
  return settings;
}
