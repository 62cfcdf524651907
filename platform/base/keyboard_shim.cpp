#include "platform/base/keyboard_shim.h"

namespace {

struct KeyboardShim {
  OnScreenKeyboardProtocol* keyboard = nullptr;
  efi::GraphicsOutput* screen = nullptr;
  MouseDriverProtocol* mouse = nullptr;
  KeyboardWindowPort* window = nullptr;
  efi::GraphicsOutput graphics_hooks{};
  MouseDriverProtocol pointer_filter{};
};

KeyboardShim& Shim() {
  static KeyboardShim shim;
  return shim;
}

Status EFIAPI KeyboardPointerGetPosition(MouseDriverProtocol*, int32_t* x, int32_t* y, int32_t* z) {
  const KeyboardShim& shim = Shim();
  if (!shim.keyboard) return Status::Success;
  if (!shim.keyboard->shown) return Status::Unsupported;
  if (!IsError(shim.mouse->GetPosition(shim.mouse, x, y, z)) && shim.window->OwnsPoint(*x, *y))
    return Status::Success;
  *x = *y = *z = 0;
  return Status::NotReady;
}

Status EFIAPI KeyboardPointerGetButtons(MouseDriverProtocol* self, MouseButtonCode* code) {
  const KeyboardShim& shim = Shim();
  if (!shim.keyboard) return Status::Success;
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
  const Status status = KeyboardPointerGetPosition(self, &x, &y, &z);
  if (status == Status::NotReady) *code = MouseButtonCode::None;
  if (status == Status::Success) shim.mouse->GetButtons(shim.mouse, code);
  return status;
}

Status EFIAPI KeyboardQueryMode(efi::GraphicsOutput*, uint32_t mode, size_t* size,
                                efi::GraphicsModeInfo** info) {
  efi::GraphicsOutput* screen = Shim().screen;
  return screen ? screen->QueryMode(screen, mode, size, info) : Status::NotFound;
}

Status EFIAPI KeyboardSetMode(efi::GraphicsOutput*, uint32_t mode) {
  efi::GraphicsOutput* screen = Shim().screen;
  return screen ? screen->SetMode(screen, mode) : Status::NotFound;
}

Status EFIAPI KeyboardBlt(efi::GraphicsOutput*, efi::BltPixel* buffer, efi::BltOperation operation,
                          size_t source_x, size_t source_y, size_t destination_x,
                          size_t destination_y, size_t width, size_t height, size_t /*row_bytes*/) {
  KeyboardWindowPort* window = Shim().window;
  if (!window) return Status::NotFound;
  return window->Blt(buffer, operation, source_x, source_y, destination_x, destination_y, width,
                     height);
}

}  // namespace

void StartKeyboardShim(OnScreenKeyboardProtocol& keyboard, efi::GraphicsOutput& screen,
                       MouseDriverProtocol& mouse, KeyboardWindowPort& window) {
  KeyboardShim& shim = Shim();
  shim = {&keyboard, &screen, &mouse, &window};
  shim.graphics_hooks = {KeyboardQueryMode, KeyboardSetMode, KeyboardBlt, screen.mode};
  shim.pointer_filter = mouse;
  shim.pointer_filter.GetPosition = KeyboardPointerGetPosition;
  shim.pointer_filter.GetButtons = KeyboardPointerGetButtons;
  keyboard.SetPointer(&keyboard, &shim.pointer_filter);
  keyboard.SetGraphicsOutput(&keyboard, &shim.graphics_hooks, true);
  keyboard.Start(&keyboard);
}

void LendKeyboardThePointer(bool lend) {
  KeyboardShim& shim = Shim();
  if (shim.keyboard)
    shim.keyboard->SetPointer(shim.keyboard, lend ? &shim.pointer_filter : nullptr);
}

void StopKeyboardShim() {
  KeyboardShim& shim = Shim();
  if (!shim.keyboard) return;
  shim.keyboard->Release(shim.keyboard);
  shim.keyboard->SetGraphicsOutput(shim.keyboard, nullptr, false);
  shim = {};
}
