// The board's on-screen keyboard. It has no timer: it reads the pointer whenever setup hands it
// one, which is on every poll over it.
#include "platform/protocols/on_screen_keyboard.h"

#include <optional>

#include "board/keyboard/key_panel.h"
#include "board/support/key_injection.h"
#include "platform/base/protocols.h"
#include "platform/runtime/image_main.h"

namespace {

using Self = OnScreenKeyboardProtocol;

// Leaves room for the frame that setup draws around the keyboard.
constexpr uint32_t kBottomMargin = 2;

struct Driver {
  std::optional<KeyPanel> panel;  // Between Start and Release.
  efi::GraphicsOutput* output = nullptr;
  uint32_t x = 0;
  uint32_t y = 0;
} driver;

void SendToScreen(efi::BltPixel* pixels) {
  if (!driver.output) return;
  driver.output->Blt(driver.output, pixels, efi::BltOperation::BufferToVideo, 0, 0, driver.x,
                     driver.y, kKeyboardWidth, kKeyboardHeight, 0);
}

void ShowChange(const Self& self) {
  if (self.shown && driver.panel->TakeChange()) SendToScreen(driver.panel->Picture().data());
}

void Type(efi::InputKey key) {
  const efi::KeyData data{.key = key, .shift_state = efi::kShiftStateValid};
  if (const auto* console = LocateProtocol<KeyInjectionProtocol>()) console->InjectKey(&data);
}

Status EFIAPI Start(Self*) {
  if (!driver.output) return Status::NotReady;
  const efi::GraphicsModeInfo& screen = *driver.output->mode->info;
  driver.x = (screen.horizontal_resolution - kKeyboardWidth) / 2;
  driver.y = screen.vertical_resolution - kKeyboardHeight - kBottomMargin;
  driver.panel.emplace();
  return Status::Success;
}

Status EFIAPI Show(Self* self) {
  if (!driver.panel) return Status::NotStarted;
  self->shown = true;
  driver.panel->Reset();
  ShowChange(*self);
  return Status::Success;
}

Status EFIAPI Hide(Self* self) {
  if (std::exchange(self->shown, false)) SendToScreen(nullptr);
  return Status::Success;
}

Status EFIAPI Release(Self* self) {
  Hide(self);
  driver.panel.reset();
  return Status::Success;
}

Status EFIAPI SetLayout(Self* self, KeyboardLayout layout) {
  if (!driver.panel) return Status::NotStarted;
  driver.panel->SetLayout(layout);
  ShowChange(*self);
  return Status::Success;
}

Status EFIAPI GetSize(Self*, uint32_t* width, uint32_t* height) {
  if (!width || !height) return Status::InvalidParameter;
  *width = kKeyboardWidth;
  *height = kKeyboardHeight;
  return Status::Success;
}

Status EFIAPI SetPosition(Self*, uint32_t /*anchor*/, uint32_t y, uint32_t x) {
  driver.x = x;
  driver.y = y;
  return Status::Success;
}

Status EFIAPI GetPosition(Self*, uint32_t /*anchor*/, uint32_t* y, uint32_t* x) {
  if (!y || !x) return Status::InvalidParameter;
  *x = driver.x;
  *y = driver.y;
  return Status::Success;
}

Status EFIAPI SetPointer(Self* self, MouseDriverProtocol* pointer) {
  if (!self->shown) return Status::Success;
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
  MouseButtonCode buttons = MouseButtonCode::None;
  const bool over_us = pointer && !IsError(pointer->GetPosition(pointer, &x, &y, &z)) &&
                       !IsError(pointer->GetButtons(pointer, &buttons));

  const KeyCap* key = over_us ? driver.panel->KeyAt(x - driver.x, y - driver.y) : nullptr;
  if (const auto typed = driver.panel->Track(key, buttons == MouseButtonCode::Left)) Type(*typed);
  ShowChange(*self);
  return Status::Success;
}

Status EFIAPI SetGraphicsOutput(Self*, efi::GraphicsOutput* output, bool use_it) {
  driver.output = use_it ? output : nullptr;
  return Status::Success;
}

Status EFIAPI GetPicture(Self*, efi::BltPixel** pixels) {
  if (!pixels) return Status::InvalidParameter;
  if (!driver.panel) return Status::NotStarted;
  *pixels = driver.panel->Picture().data();
  return Status::Success;
}

Status EFIAPI Unsupported(Self*) {
  return Status::Unsupported;
}

OnScreenKeyboardProtocol protocol{
    .Start = Start,
    .reserved1 = Unsupported,
    .reserved2 = Unsupported,
    .Show = Show,
    .Hide = Hide,
    .reserved5 = Unsupported,
    .reserved6 = Unsupported,
    .SetLayout = SetLayout,
    .GetSize = GetSize,
    .SetPosition = SetPosition,
    .GetPosition = GetPosition,
    .SetPointer = SetPointer,
    .Release = Release,
    .SetGraphicsOutput = SetGraphicsOutput,
    .reserved15 = Unsupported,
    .GetPicture = GetPicture,
};

}  // namespace

Status ImageMain(efi::Handle image) {
  return InstallProtocol(image, protocol);
}
