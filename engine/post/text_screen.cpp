#include "engine/post/text_screen.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

#include "platform/base/firmware.h"

TextScreenState& TextScreen() {
  // Built at first use in zeroed storage. As a constant, its two images would be 18 KB of the
  // image file, which the firmware copies more than once before the driver starts.
  alignas(TextScreenState) static std::byte storage[sizeof(TextScreenState)];
  static TextScreenState* const state = new (storage) TextScreenState;
  return *state;
}

void AllocateTextScreenImages() {
  InvalidateShadowScreen();
  InitTextScreenImage();
}

void InitTextScreenImage() {
  TextScreen().active.Fill(u' ', kGreyOnBlack);
}

void InvalidateShadowScreen() {
  TextScreen().shadow.Fill(0, 0);
}

void SetTextScreenSize(size_t columns, size_t rows) {
  TextScreen().columns = std::clamp<size_t>(columns, 1, kMaxTextColumns);
  TextScreen().rows = std::clamp<size_t>(rows, 1, kMaxTextRows);
}

void ResizeTextScreenImage(size_t columns, size_t rows) {
  TextScreenState& screen = TextScreen();
  if (columns >= screen.columns) return;
  rows = std::min(rows, screen.rows);
  TextScreenImage& image = screen.active;
  for (size_t cell = 0; cell < rows * columns; ++cell) {
    const size_t source = cell / columns * screen.columns + cell % columns;
    image.attributes[cell] = image.attributes[source];
    image.characters[cell] = image.characters[source];
  }
  std::fill_n(image.characters.begin() + rows * columns, (screen.columns - columns) * rows, u' ');
}

void MarkRowsDirty(size_t first, size_t last) {
  if (first > last) std::swap(first, last);
  auto& dirty = TextScreen().dirty;
  if (dirty) {
    first = std::min(first, dirty->first);
    last = std::max(last, dirty->last);
  }
  dirty = {first, last};
}

void MarkAllRowsDirty() {
  MarkRowsDirty(0, TextScreen().rows - 1);
}

void ClearConsole(uint8_t attribute) {
  auto* console = SystemTable().console_out;
  if (!console) return;
  console->SetAttribute(console, attribute);
  console->ClearScreen(console);
  TextScreen().shadow.Fill(u' ', attribute);
}

void ClearTextScreen() {
  InitTextScreenImage();
  if (auto* console = SystemTable().console_out) console->Reset(console, false);
  ClearConsole();
  MarkAllRowsDirty();
}

void ShowCursor(bool visible) {
  if (auto* console = SystemTable().console_out) console->EnableCursor(console, visible);
}

std::unique_ptr<TextScreenImage> SaveTextScreen() {
  return std::make_unique<TextScreenImage>(TextScreen().active);
}

void RestoreTextScreen(std::unique_ptr<TextScreenImage> saved) {
  if (!saved) return;
  TextScreen().active = *saved;
  InvalidateShadowScreen();
  MarkAllRowsDirty();
  FlushScreen();
}

std::optional<TextModeSize> QueryConsoleSize() {
  auto* console = SystemTable().console_out;
  TextModeSize size{};
  if (console &&
      !IsError(console->QueryMode(console, console->mode->mode, &size.columns, &size.rows))) {
    return size;
  }
  SetTextScreenSize(kFallbackTextSize.columns, kFallbackTextSize.rows);
  return std::nullopt;
}

void SelectTextMode() {
  auto* console = SystemTable().console_out;
  if (!console) return;
  console->Reset(console, false);
  // A reset clears the console, and so does a change of mode.
  InvalidateShadowScreen();
  for (int32_t mode = 0; mode < console->mode->max_mode; ++mode) {
    TextModeSize size{};
    if (IsError(console->QueryMode(console, mode, &size.columns, &size.rows))) continue;
    if (size.columns != TextScreen().columns || size.rows != TextScreen().rows) continue;
    if (!IsError(console->SetMode(console, mode))) return;
    break;
  }
  SetTextScreenSize(kFallbackTextSize.columns, kFallbackTextSize.rows);
  console->SetMode(console, 0);
}
