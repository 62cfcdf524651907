// The framed window that shows the on-screen keyboard's picture. Dragging the frame moves both.
#pragma once

#include <optional>
#include <vector>

#include "gfx/control/control.h"
#include "platform/protocols/on_screen_keyboard.h"

// A rectangle from the keyboard driver; empty when its numbers are beyond any screen.
std::optional<Rect> ScreenArea(size_t x, size_t y, size_t width, size_t height);
// Where the keyboard says that it is.
Rect KeyboardBounds(OnScreenKeyboardProtocol& keyboard);

class CKeyboardWindow : public CControl {
 public:
  // It starts hidden.
  CKeyboardWindow(CView* parent, OnScreenKeyboardProtocol& keyboard);

  // Takes the keyboard's place, size and whole picture.
  void FetchPicture();
  // `area` is on the screen and `pixels` holds its packed rows. What lies outside the keyboard is
  // not drawn, and reads as blank.
  void CopyBltToKeyboardWindow(const efi::BltPixel* pixels, const Rect& area);
  void CopyKeyboardWindowToBlt(efi::BltPixel* pixels, const Rect& area) const;
  void Hide();

  bool IsPressed() const { return pressed_; }
  bool IsDragged() const { return drag_enabled; }

  CView* GetContent() override { return picture_view_; }
  void OnMouseDown(const PointerEvent& event) override;
  void OnMouseUp(const PointerEvent& event) override;
  void OnMouseMove(const PointerEvent&) override {}
  void OnMouseLeave(const PointerEvent&) override {}

 private:
  bool HasPictureFor(const Rect& keyboard) const;
  void SyncWithKeyboard(const Rect& keyboard);
  void KeepOnScreen();

  OnScreenKeyboardProtocol& keyboard_;
  CView* picture_view_;
  // As large as the picture view, or empty.
  std::vector<efi::BltPixel> picture_;
  bool pressed_ = false;
};
