#include "engine/security/password_box.h"

#include <algorithm>
#include <string>

#include "engine/base/hooks.h"
#include "engine/base/post_protocol.h"
#include "engine/post/graphics.h"
#include "engine/post/post_keys.h"
#include "engine/post/post_screen.h"
#include "engine/post/text_drawing.h"
#include "engine/post/text_screen.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/text_metrics.h"
#include "platform/base/protocols.h"

namespace {

constexpr uint8_t kWhiteOnBlue = 0x1F;
constexpr uint8_t kBlueOnGrey = 0x71;

void PrepareTextScreen() {
  SetConsoleMode(ConsoleControlProtocol::Mode::Text);
  const auto mode = QueryConsoleSize();
  if (mode && (mode->columns != TextScreen().columns || mode->rows != TextScreen().rows)) {
    SelectTextMode();
  }
  ShowCursor(false);
  ClearGraphicsScreen();
  FlushScreen();
}

void DrawFieldText(PasswordField field, size_t width, std::u16string_view text, uint8_t attribute) {
  FillTextRect(field.column, field.row, width, 1, attribute);
  DrawString(field.column, field.row, text, attribute);
  MarkRowsDirty(field.row, field.row);
  FlushScreen();
}

void DrawInput(PasswordField field, size_t width, size_t length) {
  DrawFieldText(field, width, std::u16string(length, u'*'), kBlueOnGrey);
  if (auto* console = SystemTable().console_out) {
    console->SetCursorPosition(console, field.column + std::min(length, width - 1), field.row);
  }
  ShowCursor(true);
}

KeyRecord NextKey() {
  while (true) {
    if (const auto key = ReadConsoleKey()) return *key;
    WaitForConsoleKey();
  }
}

}  // namespace

PasswordField DrawPasswordBox(uint16_t title, size_t width) {
  if (auto* delegate = ConnectedDelegate()) {
    PasswordField field;
    delegate->DrawPasswordBox(title, width, &field.column, &field.row);
    return field;
  }
  PrepareTextScreen();
  const std::u16string text = GetHiiString(kEnginePackage, title).value_or(u"");
  const size_t widest = TextScreen().columns - 2;
  const size_t wanted = std::max(width + 4, GetStringColumns(text) + 6);
  const size_t box_width = std::min(wanted, widest);
  const size_t title_lines = (wanted + widest - 1) / widest;
  const size_t box_height = title_lines + 4;
  const size_t column = (widest - box_width) / 2;
  const size_t row = (TextScreen().rows - 5) / 2;

  DrawWindow(column, row, box_width, box_height, kWhiteOnBlue, /*border=*/true, /*shadow=*/false);
  DrawTextLines(column + 2, row, box_width - 3, title_lines, text, kWhiteOnBlue);
  MarkRowsDirty(row, row + box_height - 1);
  FlushScreen();
  return {column + 2, row + title_lines + 1};
}

Status ReadPasswordInput(std::span<char16_t> buffer, PasswordField field) {
  if (buffer.size() < 2) return Status::InvalidParameter;
  const size_t width = buffer.size() - 1;
  std::ranges::fill(buffer, 0);
  if (auto* delegate = ConnectedDelegate()) {
    return delegate->ReadPasswordInput(buffer.data(), width, field.column, field.row, 0);
  }

  size_t length = 0;
  while (true) {
    DrawInput(field, width, length);
    const KeyRecord key = NextKey();
    const bool aborted = key.scan_code == efi::kScanEsc;
    if (aborted || key.character == u'\r') {
      ResetConsoleInput();
      ShowCursor(false);
      if (aborted) std::ranges::fill(buffer, 0);
      return aborted ? Status::Aborted : Status::Success;
    }
    if (key.character == u'\b' && length > 0) buffer[--length] = 0;
    if (key.character >= u' ' && key.character <= u'~' && length < width) {
      buffer[length++] = key.character;
    }
    if (key.character == 0 && key.scan_code == efi::kScanNone) DispatchHook(Hooks().input_rejected);
  }
}

void ShowPasswordMessage(size_t width, uint16_t message, PasswordField field, bool wait_for_enter) {
  if (auto* delegate = ConnectedDelegate()) {
    delegate->ShowPasswordMessage(width, message, field.column, field.row, wait_for_enter);
    return;
  }
  const std::u16string text = GetHiiString(kEnginePackage, message).value_or(u"");
  DrawFieldText(field, width, text, kWhiteOnBlue);
  if (!wait_for_enter) return;
  while (NextKey().character != u'\r') continue;
  DrawFieldText(field, GetStringColumns(text), u"", kWhiteOnBlue);
}
