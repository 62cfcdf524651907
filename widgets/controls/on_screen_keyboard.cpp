#include "widgets/controls/on_screen_keyboard.h"

#include <memory>

#include "gfx/screen/frame_buffer.h"
#include "gfx/screen/root_window.h"
#include "platform/base/protocols.h"
#include "widgets/controls/keyboard_window.h"

namespace {

struct KeyboardHost {
  OnScreenKeyboardProtocol* keyboard = nullptr;
  efi::GraphicsOutput* screen = nullptr;
  MouseDriverProtocol* mouse = nullptr;
  efi::GraphicsOutput graphics_hooks{};
  MouseDriverProtocol pointer_filter{};
  Weak<CKeyboardWindow> window;
  bool opened_for_editing = false;
  bool switched_on_by_hand = false;
};

KeyboardHost& Host() {
  static KeyboardHost host;
  return host;
}

bool IsOverKeyboard(int x, int y) {
  const KeyboardHost& host = Host();
  if (host.window && host.window->IsDragged()) return false;
  const Rect area = KeyboardBounds(*host.keyboard);
  return x > area.left && x < area.right && y > area.top && y < area.bottom;
}

Status EFIAPI KeyboardPointerGetPosition(MouseDriverProtocol*, int32_t* x, int32_t* y, int32_t* z) {
  const KeyboardHost& host = Host();
  if (!host.keyboard) return Status::Success;
  if (!host.keyboard->shown) return Status::Unsupported;
  if (!IsError(host.mouse->GetPosition(host.mouse, x, y, z)) && IsOverKeyboard(*x, *y))
    return Status::Success;
  *x = *y = *z = 0;
  return Status::NotReady;
}

Status EFIAPI KeyboardPointerGetButtons(MouseDriverProtocol* self, MouseButtonCode* code) {
  const KeyboardHost& host = Host();
  if (!host.keyboard) return Status::Success;
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
  const Status status = KeyboardPointerGetPosition(self, &x, &y, &z);
  if (status == Status::NotReady) *code = MouseButtonCode::None;
  if (status == Status::Success) host.mouse->GetButtons(host.mouse, code);
  return status;
}

Status EFIAPI KeyboardQueryMode(efi::GraphicsOutput*, uint32_t mode, size_t* size,
                                efi::GraphicsModeInfo** info) {
  efi::GraphicsOutput* screen = Host().screen;
  return screen ? screen->QueryMode(screen, mode, size, info) : Status::NotFound;
}

Status EFIAPI KeyboardSetMode(efi::GraphicsOutput*, uint32_t mode) {
  efi::GraphicsOutput* screen = Host().screen;
  return screen ? screen->SetMode(screen, mode) : Status::NotFound;
}

Status EFIAPI KeyboardBlt(efi::GraphicsOutput*, efi::BltPixel* buffer, efi::BltOperation operation,
                          size_t source_x, size_t source_y, size_t destination_x,
                          size_t destination_y, size_t width, size_t height, size_t /*row_bytes*/) {
  CKeyboardWindow* window = Host().window.Get();
  if (!window) return Status::NotFound;
  const bool reads = operation == efi::BltOperation::VideoToBuffer;
  if (!reads && operation != efi::BltOperation::BufferToVideo) return Status::Success;
  if (!buffer) {
    if (!reads) window->Hide();
    return Status::Success;
  }

  const std::optional<Rect> area = reads ? ScreenArea(source_x, source_y, width, height)
                                         : ScreenArea(destination_x, destination_y, width, height);
  if (!area) return Status::InvalidParameter;
  if (reads) {
    window->CopyKeyboardWindowToBlt(buffer, *area);
  } else {
    window->GetView()->SetVisible(true);
    window->CopyBltToKeyboardWindow(buffer, *area);
  }
  return Status::Success;
}

void StartKeyboard(KeyboardHost& host) {
  host.screen = &CFrameBuffer::GetInstance().Output();
  host.graphics_hooks = {KeyboardQueryMode, KeyboardSetMode, KeyboardBlt, host.screen->mode};
  host.pointer_filter = *host.mouse;
  host.pointer_filter.GetPosition = KeyboardPointerGetPosition;
  host.pointer_filter.GetButtons = KeyboardPointerGetButtons;
  host.keyboard->SetPointer(host.keyboard, &host.pointer_filter);
  host.keyboard->SetGraphicsOutput(host.keyboard, &host.graphics_hooks, true);
  host.keyboard->Start(host.keyboard);
}

}  // namespace

Status OpenOnScreenKeyboard() {
  KeyboardHost& host = Host();
  if (!host.keyboard) {
    host.mouse = LocateProtocol<MouseDriverProtocol>();
    if (host.mouse) host.keyboard = LocateProtocol<OnScreenKeyboardProtocol>();
    if (!host.keyboard) return Status::NotFound;
    StartKeyboard(host);
  }
  if (!host.window)
    host.window = Create<CKeyboardWindow>(CRootWindow::GetInstance().PageHost(), *host.keyboard);
  return Status::Success;
}

void ShowOnScreenKeyboard() {
  const KeyboardHost& host = Host();
  if (!host.window) return;
  host.keyboard->Show(host.keyboard);
  host.window->GetView()->SetVisible(true);
  host.window->FetchPicture();
}

void HideOnScreenKeyboard() {
  const KeyboardHost& host = Host();
  if (IsOnScreenKeyboardShown()) host.keyboard->Hide(host.keyboard);
  if (host.window) host.window->Hide();
}

Status ToggleOnScreenKeyboard() {
  if (const Status status = OpenOnScreenKeyboard(); IsError(status)) return status;
  Host().switched_on_by_hand = !IsOnScreenKeyboardShown();
  if (Host().switched_on_by_hand) {
    ShowOnScreenKeyboard();
    RaiseOnScreenKeyboard();
  } else {
    HideOnScreenKeyboard();
  }
  return Status::Success;
}

void OpenKeyboardForEditing(KeyboardLayout layout) {
  if (IsError(OpenOnScreenKeyboard())) return;
  KeyboardHost& host = Host();
  host.keyboard->SetLayout(host.keyboard, layout);
  host.opened_for_editing = !host.switched_on_by_hand;
  if (host.opened_for_editing && !IsOnScreenKeyboardShown()) ShowOnScreenKeyboard();
  RaiseOnScreenKeyboard();
}

void CloseOnScreenKeyboard() {
  KeyboardHost& host = Host();
  if (!host.keyboard) return;
  if (std::exchange(host.opened_for_editing, false)) HideOnScreenKeyboard();
  host.keyboard->SetLayout(host.keyboard, KeyboardLayout::None);
}

void RaiseOnScreenKeyboard() {
  if (!Host().window) return;
  Host().window->GetView()->BringToFront();
  Host().window->GetView()->Invalidate();
}

void ReleaseOnScreenKeyboard() {
  KeyboardHost& host = Host();
  if (!host.keyboard) return;
  HideOnScreenKeyboard();
  host.keyboard->Release(host.keyboard);
  host.keyboard->SetGraphicsOutput(host.keyboard, nullptr, false);
  if (host.window) host.window->GetView()->GetParent()->RemoveChild(host.window->GetView());
  host = {};
}

bool IsOnScreenKeyboardShown() {
  return Host().keyboard && Host().keyboard->shown;
}

bool IsKeyboardWindowPressed() {
  return Host().window && Host().window->IsPressed();
}

bool IsPointInKeyboard(int x, int y) {
  KeyboardHost& host = Host();
  if (!host.keyboard) return false;
  const bool inside = host.keyboard->shown && IsOverKeyboard(x, y);
  host.keyboard->SetPointer(host.keyboard, inside ? &host.pointer_filter : nullptr);
  return inside;
}
