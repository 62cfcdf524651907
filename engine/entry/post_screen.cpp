#include "engine/post/post_screen.h"

#include <utility>

#include "engine/base/engine_state.h"
#include "engine/base/hooks.h"
#include "engine/base/post_protocol.h"
#include "engine/boot/key_options.h"
#include "engine/post/images.h"
#include "engine/post/logo_screen_state.h"
#include "engine/post/post_keys.h"
#include "engine/post/post_logo.h"
#include "engine/post/post_messages.h"
#include "engine/post/text_screen.h"
#include "engine/security/boot_password.h"
#include "engine/security/engine_setup.h"
#include "engine/strings/languages.h"
#include "engine/strings/text_metrics.h"
#include "platform/base/events.h"
#include "platform/base/firmware_files.h"
#include "platform/base/protocols.h"

namespace {

constexpr Guid kSmallLogoFile = "63819805-67BB-46EF-AA8D-1524A19A01E4"_guid;
constexpr Guid kConsoleInputReadyGroup = "1BB13967-8B24-411B-9828-18D285A9CC4D"_guid;

bool IsLogoWanted() {
  return Engine().quiet_boot_active && Engine().graphics_output;
}

bool ExceedsTextScreen(TextModeSize mode) {
  return mode.columns > TextScreen().columns && mode.rows > TextScreen().rows;
}

void FitTextScreenToConsole() {
  const auto mode = QueryConsoleSize();
  if (!mode) return;
  if (mode->columns < TextScreen().columns && mode->rows < TextScreen().rows) {
    ResizeTextScreenImage(mode->columns, PostArea().cursor_row);
    SetTextScreenSize(mode->columns, mode->rows);
  } else if (ExceedsTextScreen(*mode) && !Engine().quiet_boot_active) {
    SelectTextMode();
  }
}

void ShowLogoScreen() {
  Engine().post_status.Enter(PostStatus::LogoScreen);
  SetConsoleMode(ConsoleControlProtocol::Mode::Graphics);
  DispatchHook(Hooks().draw_logo, DrawPostLogo);
  LogoScreen().progress_bar.shown = true;
  if (LogoScreen().progress_bar.active) PostScreen().StepProgressBar();
}

void ShowTextUnlessLogoWanted() {
  if (!SystemTable().console_out || IsLogoWanted()) return;
  EraseLogo();
  ShowPostTextScreen();
}

// Draws it in the corner of the text area, and returns the number of text rows that it takes.
size_t DrawSmallLogo() {
  const auto screen = GetGraphicsResolution();
  if (!screen) return 0;
  Resolution size;
  if (const auto file = FindFvRawSection(kSmallLogoFile)) {
    const auto margin = [](int64_t whole, int64_t text) { return (whole - text) / 2; };
    const ImagePosition corner{Placement::LeftTop,
                               margin(screen->width, TextScreen().columns * kGlyphWidth),
                               margin(screen->height, TextScreen().rows * kGlyphHeight)};
    DrawImage(file->View(), corner, ModeChange::Forbidden, &size);
  }
  ClearBgrtDisplayed();
  return (size.height + kGlyphHeight - 1) / kGlyphHeight;
}

// While the POST password hook runs: the screen as it was before a prompt first drew.
struct KeptScreen {
  bool wanted = false;
  std::optional<Picture> picture;
};

KeptScreen& ScreenForPrompt() {
  static KeptScreen kept;
  return kept;
}

std::optional<Picture> CaptureGraphicsScreen() {
  LocateGraphicsOutput();
  return IsLogoWanted() ? ReadWholeScreen() : std::nullopt;
}

void RestoreGraphicsScreen(const std::optional<Picture>& screen) {
  if (screen) {
    SetConsoleMode(ConsoleControlProtocol::Mode::Graphics);
    WriteWholeScreen(*screen);
  }
  ShowTextUnlessLogoWanted();
}

void EFIAPI WatchConsoleInput(efi::Event, void*) {
  if (SystemTable().console_in) SignalConsoleInputReady();
}

}  // namespace

void InitPostScreen() {
  Engine().post_screen_ready = true;
  BuildLanguageList();
  Engine().quiet_boot_active = static_cast<uint8_t>(EngineSetupCopy()->logo_mode);
  if (SystemTable().console_out) FitTextScreenToConsole();
  if (IsLogoWanted()) ShowLogoScreen();
  ShowTextUnlessLogoWanted();
  if (SystemTable().console_out) DispatchHook(Hooks().post_screen_ready);
}

void BeginPostInteraction() {
  Engine().post_interaction_started = true;
  ScanKeyOptions();
  LocateGraphicsOutput();
  ScreenForPrompt() = {.wanted = true};
  const bool prompted = RunPostPasswordHook();
  KeptScreen kept = std::exchange(ScreenForPrompt(), {});
  if (prompted) RestoreGraphicsScreen(kept.picture);
  StartPostKeyPolling();
}

void CompletePostScreen() {
  if (!Engine().post_screen_ready) InitPostScreen();
  if (!Engine().post_interaction_started) BeginPostInteraction();
}

void KeepScreenForPrompt() {
  KeptScreen& kept = ScreenForPrompt();
  if (kept.wanted && !kept.picture) kept.picture = CaptureGraphicsScreen();
}

void ShowPostTextScreen() {
  if (!SystemTable().console_out) return;
  PostPhase& status = Engine().post_status;
  status.ShowText();
  SetConsoleMode(ConsoleControlProtocol::Mode::Text);
  if (const auto mode = QueryConsoleSize(); mode && ExceedsTextScreen(*mode)) SelectTextMode();
  ShowCursor(false);
  ClearConsole();
  if (status != PostStatus::TextScreen) {
    ClearBgrtDisplayed();
    return;
  }
  SetPostMessageArea(DrawSmallLogo());
  DispatchHook(Hooks().post_text_screen);
}

void EraseLogo() {
  ClearGraphicsScreen();
  ClearBgrtDisplayed();
}

void SetConsoleMode(ConsoleControlProtocol::Mode mode) {
  if (auto* control = LocateProtocol<ConsoleControlProtocol>()) control->SetMode(control, mode);
}

void SignalConsoleInputReady() {
  efi::Event& watch = Engine().console_input_watch;
  if (SystemTable().console_in) {
    CloseEventAndClear(watch);
    SignalEventGroup(kConsoleInputReadyGroup);
  } else if (!watch) {
    WatchProtocol(watch, efi::SimpleTextInput::kGuid, WatchConsoleInput);
  }
}
