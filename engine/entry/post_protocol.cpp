#include "engine/base/post_protocol.h"

#include <algorithm>
#include <bit>

#include "engine/base/engine_state.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_options.h"
#include "engine/post/display_services.h"
#include "engine/post/images.h"
#include "engine/post/logo_screen_state.h"
#include "engine/post/post_messages.h"
#include "engine/post/post_screen.h"
#include "engine/post/text_screen.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "engine/strings/string_image.h"
#include "platform/base/protocols.h"

namespace {

bool HasConsole() {
  return SystemTable().console_out != nullptr;
}

// A box goes to the delegate when there is one, and else to the text-mode `Service`.
template <auto DelegateOperation, auto Service, typename... Arguments>
Status EFIAPI ShowBox(Arguments... arguments) {
  if (!HasConsole()) return Status::NotReady;
  if (auto* delegate = ConnectedDelegate()) return (delegate->*DelegateOperation)(arguments...);
  return Service(arguments...);
}

// During POST the text-mode box leaves itself on the screen, and knows nothing of the small logo.
Status ShowMessageBoxOverLogo(const char16_t* title, const char16_t* message, MessageBoxType type,
                              uint8_t* selection) {
  const bool has_logo = Engine().post_status == PostStatus::TextScreen;
  const std::optional<Picture> screen = has_logo ? ReadWholeScreen() : std::nullopt;
  const auto text = SaveTextScreen();
  const Status status = ShowTextMessageBox(title, message, type, selection);
  if (!screen) return status;

  // With the pixels alone put back, a flush would take the box for still being on show.
  TextScreen().active = *text;
  MarkAllRowsDirty();
  FlushScreen();
  WriteWholeScreen(*screen);
  return status;
}

Status EFIAPI ShowPostMenu(efi::HiiHandle package, uint16_t title, uint16_t legend, MenuItem* items,
                           uint16_t count, uint16_t* selection) {
  if (Engine().post_status < PostStatus::BootFlow) return Status::NotReady;
  return ShowBox<&DisplayDelegateProtocol::ShowMenu, ShowTextMenu>(package, title, legend, items,
                                                                   count, selection);
}

Status Print(const char16_t* text, bool new_line) {
  if (!Engine().post_messages_enabled) return Status::Unsupported;
  if (!HasConsole()) return Status::NotReady;
  if (!text) return Status::InvalidParameter;
  PrintPostText(text, new_line);
  return Status::Success;
}

Status EFIAPI PrintPostMessage(const char16_t* text) {
  return Print(text, true);
}

Status EFIAPI PrintPostMessageEx(const char16_t* text, uint32_t mode) {
  if (mode != PostScreenProtocol::kPrintWithoutNewLine) return Status::Unsupported;
  return Print(text, false);
}

Status EFIAPI DrawQuietBootText(const char16_t* text, int64_t x, int64_t y, Placement placement,
                                uint32_t foreground, uint32_t background) {
  if (!HasConsole()) return Status::NotReady;
  LocateGraphicsOutput();
  const auto screen = GetGraphicsResolution();
  if (IsError(LocateHiiProtocols()) || !screen || !Engine().quiet_boot_active) {
    return Status::Unsupported;
  }
  if (!text) return Status::InvalidParameter;
  if (*text == 0) return Status::Success;
  Picture picture;
  const Status status =
      RenderStringImage(text, std::bit_cast<efi::BltPixel>(foreground),
                        std::bit_cast<efi::BltPixel>(background), screen->width, picture);
  if (!IsError(status)) BltImageAligned(picture, {placement, x, y});
  return status;
}

Status EFIAPI LeaveQuietBoot() {
  if (!Engine().post_messages_enabled || !Engine().quiet_boot_active || !LocateGraphicsOutput()) {
    return Status::Unsupported;
  }
  Engine().quiet_boot_active = 0;
  EraseLogo();
  MarkAllRowsDirty();
  FlushScreen();
  ShowPostTextScreen();
  return Status::Success;
}

Status EFIAPI SetPostCursor(size_t column, size_t row) {
  if (column >= TextScreen().columns || row >= TextScreen().rows) return Status::Unsupported;
  PostArea().cursor_column = column;
  PostArea().cursor_row = row;
  return Status::Success;
}

Status EFIAPI GetPostCursor(size_t* column, size_t* row) {
  if (!column || !row) return Status::InvalidParameter;
  *column = std::min(PostArea().cursor_column, TextScreen().columns - 1);
  *row = std::min(PostArea().cursor_row, TextScreen().rows - 1);
  return Status::Success;
}

Status EFIAPI StartProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps) {
  if (steps == 0) return Status::InvalidParameter;
  if (auto* delegate = ConnectedDelegate()) {
    return delegate->StartProgressBar(x, y, width, height, steps);
  }
  const size_t step_width = width / steps;
  LogoScreen().progress_bar = {
      .bounds = {x, y, step_width * steps, height}, .step_width = step_width, .active = true};
  return Status::Success;
}

Status EFIAPI StepProgressBar() {
  if (auto* delegate = ConnectedDelegate()) return delegate->StepProgressBar();
  if (!LogoScreen().progress_bar.active) return Status::Unsupported;
  DrawProgressBar();
  return Status::Success;
}

uint32_t EFIAPI GetPostStatus() {
  return static_cast<uint32_t>(Engine().post_status.Now());
}

Status EFIAPI SetPostAttribute(uint8_t attribute) {
  PostArea().attribute = attribute;
  return Status::Success;
}

Status EFIAPI GetPostAttribute(uint8_t* attribute) {
  if (!attribute) return Status::InvalidParameter;
  *attribute = PostArea().attribute;
  return Status::Success;
}

// The addresses may have changed since the last time, so the delegate gets them before every use.
Status HandStateToDelegate(DisplayDelegateProtocol& delegate) {
  using Value = DisplayDelegateProtocol::Value;
  EngineState& engine = Engine();
  engine.delegate_languages.clear();
  for (LanguageEntry& entry : Languages()) {
    engine.delegate_languages.push_back(
        {entry.code.c_str(), LanguageName(entry).c_str(), LanguageNameToken(entry)});
  }
  engine.delegate_language_count = Languages().size();

  const auto hand = [&](Value value, void* first, void* second) {
    return delegate.SetEngineValue(value, DisplayDelegateProtocol::kFromEngine, first, second);
  };
  hand(Value::HiiHandle, &engine.engine_hii_handle, nullptr);
  hand(Value::Languages, engine.delegate_languages.data(), &engine.delegate_language_count);
  hand(Value::GraphicsOutput, &engine.graphics_output, nullptr);
  hand(Value::PostStatus, nullptr, engine.post_status.Published());
  hand(Value::QuietBoot, nullptr, &engine.quiet_boot_active);
  hand(Value::Scratch, nullptr, &engine.delegate_scratch);
  hand(Value::BootDisabledMarker, nullptr, &LoadOptions().boot.disabled_marker);
  hand(Value::DriverDisabledMarker, nullptr, &LoadOptions().driver.disabled_marker);
  hand(Value::BootLogoTable, nullptr, &LogoScreen().published.table);
  return hand(Value::BootLogoTableKey, nullptr, &LogoScreen().published.key);
}

}  // namespace

PostScreenProtocol DefaultPostScreen() {
  using Delegate = DisplayDelegateProtocol;
  return {
      .RunBootFlow = RunBootFlow,
      .PrintPostMessage = PrintPostMessage,
      .PrintPostMessageEx = PrintPostMessageEx,
      .DrawQuietBootText = DrawQuietBootText,
      .ShowPostMessageBox = ShowBox<&Delegate::ShowMessageBox, ShowMessageBoxOverLogo>,
      .LeaveQuietBoot = LeaveQuietBoot,
      .SetPostCursor = SetPostCursor,
      .GetPostCursor = GetPostCursor,
      .StartProgressBar = StartProgressBar,
      .StepProgressBar = StepProgressBar,
      .GetPostStatus = GetPostStatus,
      .ShowPostInfoBox = ShowBox<&Delegate::ShowInfoBox, ShowTextInfoBox>,
      .SetPostAttribute = SetPostAttribute,
      .ShowPostMenu = ShowPostMenu,
      .ShowPostMessageBoxEx = ShowBox<&Delegate::ShowMessageBoxEx, ShowTextMessageBoxEx>,
      .ShowPostProgressBox = ShowBox<&Delegate::ShowProgressBox, ShowTextProgressBox>,
      .GetPostAttribute = GetPostAttribute,
      .ShowPostTextBox = ShowBox<&Delegate::ShowTextBox, ShowTextInputBox>,
  };
}

PostScreenProtocol& PostScreen() {
  static PostScreenProtocol table = DefaultPostScreen();
  return table;
}

Status ConnectDisplayDelegate() {
  DisplayDelegateProtocol*& delegate = Engine().display_delegate;
  if (!delegate) delegate = LocateProtocol<DisplayDelegateProtocol>();
  if (!delegate) return Status::NotFound;
  const Status status = HandStateToDelegate(*delegate);
  delegate->Initialise(ImageHandle(), &SystemTable());
  return status;
}

DisplayDelegateProtocol* ConnectedDelegate() {
  return IsError(ConnectDisplayDelegate()) ? nullptr : Engine().display_delegate;
}
