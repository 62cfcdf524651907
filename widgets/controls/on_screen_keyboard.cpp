#include "widgets/controls/on_screen_keyboard.h"

#include <memory>

#include "gfx/screen/frame_buffer.h"
#include "gfx/screen/root_window.h"
#include "platform/base/keyboard_shim.h"
#include "platform/base/protocols.h"
#include "widgets/controls/keyboard_window.h"

namespace {

// Where the keyboard's drawing lands: the keyboard window, once it is made.
class WindowPort final : public KeyboardWindowPort {
 public:
  Status Blt(efi::BltPixel* buffer, efi::BltOperation operation, size_t source_x, size_t source_y,
             size_t destination_x, size_t destination_y, size_t width, size_t height) override;
  bool OwnsPoint(int32_t x, int32_t y) override;
};

struct KeyboardHost {
  OnScreenKeyboardProtocol* keyboard = nullptr;
  Weak<CKeyboardWindow> window;
  WindowPort port;
  bool opened_for_editing = false;
  bool switched_on_by_hand = false;
};

KeyboardHost& Host() {
  static KeyboardHost host;
  return host;
}

bool WindowPort::OwnsPoint(int32_t x, int32_t y) {
  const KeyboardHost& host = Host();
  if (host.window && host.window->IsDragged()) return false;
  const Rect area = KeyboardBounds(*host.keyboard);
  return x > area.left && x < area.right && y > area.top && y < area.bottom;
}

Status WindowPort::Blt(efi::BltPixel* buffer, efi::BltOperation operation, size_t source_x,
                       size_t source_y, size_t destination_x, size_t destination_y, size_t width,
                       size_t height) {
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

}  // namespace

Status OpenOnScreenKeyboard() {
  KeyboardHost& host = Host();
  if (!host.keyboard) {
    MouseDriverProtocol* mouse = LocateProtocol<MouseDriverProtocol>();
    if (mouse) host.keyboard = LocateProtocol<OnScreenKeyboardProtocol>();
    if (!host.keyboard) return Status::NotFound;
    StartKeyboardShim(*host.keyboard, CFrameBuffer::GetInstance().Output(), *mouse, host.port);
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
  StopKeyboardShim();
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
  const bool inside = host.keyboard->shown && host.port.OwnsPoint(x, y);
  LendKeyboardThePointer(inside);
  return inside;
}
