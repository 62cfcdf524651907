#include "widgets/controls/keyboard_window.h"

#include <algorithm>

#include "gfx/screen/root_window.h"
#include "widgets/front_end_services.h"

namespace {

constexpr Color kFrameColor = 0xFFF08040;
constexpr Color kBlankColor = 0xFFEFEFEF;
constexpr int kFrameWidth = 2;
constexpr int kHeadersPerKeyboardHeight = 5;
constexpr size_t kLargestScreenExtent = 8192;

size_t PixelCount(const Rect& area) {
  return static_cast<size_t>(area.Width()) * area.Height();
}

// Each buffer holds the packed rows of its own area; only the overlap is copied.
void CopyOverlap(const efi::BltPixel* from, const Rect& from_area, efi::BltPixel* to,
                 const Rect& to_area) {
  const Rect overlap = from_area.Intersection(to_area);
  if (overlap.IsEmpty()) return;
  const auto offset = [&](const Rect& area, int y) {
    return (y - area.top) * area.Width() + overlap.left - area.left;
  };
  for (int y = overlap.top; y < overlap.bottom; ++y) {
    std::copy_n(from + offset(from_area, y), overlap.Width(), to + offset(to_area, y));
  }
}

}  // namespace

std::optional<Rect> ScreenArea(size_t x, size_t y, size_t width, size_t height) {
  if (std::max({x, y, width, height}) > kLargestScreenExtent) return std::nullopt;
  return Rect::FromSize(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                        static_cast<int>(height));
}

Rect KeyboardBounds(OnScreenKeyboardProtocol& keyboard) {
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  keyboard.GetPosition(&keyboard, 0, &y, &x);
  keyboard.GetSize(&keyboard, &width, &height);
  return ScreenArea(x, y, width, height).value_or(Rect{});
}

CKeyboardWindow::CKeyboardWindow(CView* parent, OnScreenKeyboardProtocol& keyboard)
    : CControl(parent), keyboard_(keyboard), picture_view_(CView::Create(ContentView())) {
  GetView()->SetBackgroundColor(kFrameColor);
  GetView()->SetFocusable(true);
  GetView()->SetVisible(false);
  picture_view_->SetBackgroundColor(kBlankColor);
  picture_view_->SetFocusable(true);
  picture_view_->SetAcceptsInput(true);
}

bool CKeyboardWindow::HasPictureFor(const Rect& keyboard) const {
  return picture_view_->GetWidth() == keyboard.Width() && picture_.size() == PixelCount(keyboard);
}

void CKeyboardWindow::FetchPicture() {
  const Rect keyboard = KeyboardBounds(keyboard_);
  std::vector<efi::BltPixel> picture(PixelCount(keyboard));
  efi::BltPixel* pixels = picture.data();
  if (!picture.empty() && !IsError(keyboard_.GetPicture(&keyboard_, &pixels)) && pixels &&
      pixels != picture.data()) {
    std::copy_n(pixels, picture.size(), picture.begin());
  }
  picture_ = std::move(picture);
  SyncWithKeyboard(keyboard);
}

void CKeyboardWindow::CopyBltToKeyboardWindow(const efi::BltPixel* pixels, const Rect& area) {
  const Rect keyboard = KeyboardBounds(keyboard_);
  const bool whole = area.Width() == keyboard.Width() && area.Height() == keyboard.Height();
  const bool starts_blank = !HasPictureFor(keyboard);
  if (starts_blank) picture_.assign(PixelCount(keyboard), {});
  CopyOverlap(pixels, whole ? keyboard : area, picture_.data(), keyboard);
  SyncWithKeyboard(keyboard);
  if (starts_blank && !whole) RefreshPageBackdrop();
}

void CKeyboardWindow::CopyKeyboardWindowToBlt(efi::BltPixel* pixels, const Rect& area) const {
  std::fill_n(pixels, PixelCount(area), efi::BltPixel{});
  const Rect keyboard = KeyboardBounds(keyboard_);
  if (HasPictureFor(keyboard)) CopyOverlap(picture_.data(), keyboard, pixels, area);
}

void CKeyboardWindow::SyncWithKeyboard(const Rect& keyboard) {
  const int header = keyboard.Height() / kHeadersPerKeyboardHeight;
  const Rect frame{keyboard.left - kFrameWidth, keyboard.top - header, keyboard.right + kFrameWidth,
                   keyboard.bottom + kFrameWidth};
  if (frame != GetView()->GetBounds()) {
    GetView()->SetPosition(frame.left, frame.top);
    GetView()->SetSize(frame.Width(), frame.Height());
    picture_view_->SetPosition(kFrameWidth, header);
    picture_view_->SetSize(keyboard.Width(), keyboard.Height());
  }
  // The fourth byte of a Blt pixel means nothing, but an image reads it as alpha.
  for (efi::BltPixel& pixel : picture_) pixel.reserved = kOpaqueAlpha;
  picture_view_->SetShowImage(true);
  picture_view_->SetImageFromPixels(ElementBytes(picture_), OnScreenKeyboardProtocol::kGuid);
}

void CKeyboardWindow::Hide() {
  if (!GetView()->GetVisible()) return;
  GetView()->Invalidate();
  GetView()->SetVisible(false);
  GetView()->SendToBack();
}

void CKeyboardWindow::OnMouseDown(const PointerEvent& event) {
  drag_enabled = event.hit == GetView();
  CWidget::OnMouseDown(event);
  pressed_ = true;
}

void CKeyboardWindow::OnMouseUp(const PointerEvent& event) {
  CWidget::OnMouseUp(event);
  pressed_ = false;
  drag_enabled = false;
  KeepOnScreen();
  keyboard_.SetPosition(&keyboard_, 0, picture_view_->GetAbsY(), picture_view_->GetAbsX());
}

void CKeyboardWindow::KeepOnScreen() {
  const CRootWindow& screen = CRootWindow::GetInstance();
  CView& view = *GetView();
  view.SetPosition(std::max(std::min(view.GetX(), screen.Width() - view.GetWidth()), 0),
                   std::max(std::min(view.GetY(), screen.Height() - view.GetHeight()), 0));
}
