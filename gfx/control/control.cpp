#include "gfx/control/control.h"

#include "gfx/input/input_manager.h"
#include "gfx/run/run_part.h"
#include "gfx/screen/root_window.h"

Weak<CView>& FocusedView() {
  return RunPart<FocusTrail>::Get().view;
}

namespace {

constexpr uint32_t kScrollDurationMs = 100;
constexpr int kBoxInset = 3;

struct KeyMessage {
  ControlAction action;
  ViewMessage message;
};

constexpr KeyMessage kKeyMessages[] = {
    {ControlAction::Left, ViewMessage::Left},     {ControlAction::Right, ViewMessage::Right},
    {ControlAction::Up, ViewMessage::Up},         {ControlAction::Down, ViewMessage::Down},
    {ControlAction::PageUp, ViewMessage::PageUp}, {ControlAction::PageDown, ViewMessage::PageDown},
    {ControlAction::Next, ViewMessage::Tab},      {ControlAction::Home, ViewMessage::Home},
    {ControlAction::End, ViewMessage::End},
};

// The position of `content` at which `child` lies at that end of `viewport`.
Point ScrollTarget(const CView& content, const Rect& child, const Rect& viewport, int margin,
                   ScrollAxis axis, ScrollAlignment alignment) {
  const bool to_start = alignment == ScrollAlignment::Start;
  Point target{content.GetX(), content.GetY()};
  if (axis == ScrollAxis::Vertical) {
    target.y +=
        to_start ? viewport.top + margin - child.top : viewport.bottom - margin - child.bottom;
  } else {
    target.x +=
        to_start ? viewport.left + margin - child.left : viewport.right - margin - child.right;
  }
  return target;
}

}  // namespace

CControl::CControl(CView* parent)
    : CWidget(parent), scroll_animator_(this, GetView(), kScrollDurationMs, EaseInCubic) {
  corner_radius = 0;
  shadow_size = kBoxInset;
  fill_color = kTransparent;
  border_color = kTransparent;
  horizontal_inset = 0;
  vertical_inset = 0;
  ContentView()->SetPosition(0, 0);

  CView* view = GetView();
  view->SetAcceptsInput(true);
  view->SetFill(false);
  view->SetBorder(false);
  view->SetShadow(false);
}

CControl::~CControl() {
  // The value may be a password.
  Wipe(value_);
}

void CControl::ApplyProperties(const PropertyList& properties) {
  FreeStyleStrings();
  for (const ItemProperty& property : properties) {
    style.Store(property);
    ApplyToView(property);
    if (const auto face = style.FaceNamedBy(property.id)) GetView()->SetImage(*face);
  }
}

void CControl::FreeStyleStrings() {
  style.text.clear();
  style.face_file = {};
  style.font_guid.reset();
}

void CControl::ApplyToView(const ItemProperty& property) {
  CView& view = *GetView();
  const int number = property.AsInt();
  const bool flag = property.AsFlag();
  switch (property.id) {
    case PropertyId::X:
      return view.SetX(number);
    case PropertyId::Y:
      return view.SetY(number);
    case PropertyId::Width:
      return view.SetWidth(number);
    case PropertyId::Height:
      return view.SetHeight(number);
    case PropertyId::TextColor:
      return view.SetTextColor(property.AsColor());
    case PropertyId::Background:
      return view.SetBackgroundColor(property.AsColor());
    case PropertyId::MarginX:
      view.SetMarginX(number);
      ContentView()->SetMarginX(number);
      return ContentView()->SetX(number);
    case PropertyId::MarginY:
      view.SetMarginY(number);
      ContentView()->SetMarginY(number);
      return ContentView()->SetY(number);
    case PropertyId::Alpha:
      return view.SetAlpha(property.AsByte());
    case PropertyId::AutoHeight:
      return view.SetAutoHeight(flag);
    case PropertyId::AutoWidth:
      return view.SetAutoWidth(flag);
    case PropertyId::AutoSize:
      return view.SetAutoSize(flag);
    case PropertyId::Focusable:
      return view.SetFocusable(flag);
    case PropertyId::SelectionHost:
      return view.SetSelectionHost(flag);
    case PropertyId::Fill:
      return view.SetFill(flag);
    case PropertyId::Border:
      return view.SetBorder(flag);
    case PropertyId::Shadow:
      return view.SetShadow(flag);
    case PropertyId::ForwardKeys:
      return view.SetForwardKeys(flag);
    default:
      return;
  }
}

void CControl::StoreFace(VisualState state, const ImageReference& image) {
  if (image.id == 0) {
    style.face_file[state] = image.guid;
  } else {
    style.face_image[state] = image;
  }
}

VisualState CControl::GetVisualState() const {
  if (state_ == ControlState::Disabled) return VisualState::Disabled;
  if (hovered_) return focused_ ? VisualState::HoveredFocused : VisualState::Hovered;
  return focused_ ? VisualState::Focused : VisualState::Normal;
}

void CControl::UpdateVisualState() {
  const auto take = [this](Color& current, Color chosen) {
    if (chosen == kTransparent || chosen == current) return;
    current = chosen;
    GetView()->RequestUpdate();
  };
  take(border_color, style.border[GetVisualState()]);
  take(fill_color, style.fill[GetVisualState()]);
}

void CControl::SetState(ControlState state) {
  state_ = state;
  GetView()->SetVisible(state != ControlState::Hidden);
  GetView()->SetEnabled(state == ControlState::Normal);
}

void CControl::SetFocusable(bool focusable) {
  GetView()->SetFocusable(focusable);
}

void CControl::RegisterFocus() {
  if (GetView()->GetFocusable())
    CInputManager::GetInstance().BroadcastAddFocusView(GetView(), state_ == ControlState::Normal);
}

bool CControl::IsInteractive() const {
  return callback_ && IsValidUserId(user_id_) && GetView()->GetFocusable();
}

Status CControl::SendEvent(WidgetReport report, ByteView value) {
  if (!callback_) return Status::Success;
  const KeepAlive keep_alive(GetView());
  // The callback may replace both itself and the buffer that `value` points into.
  const ControlCallback callback = callback_;
  Bytes copy = ToVector(value);
  const Status status = callback(user_id_, report, copy);
  Wipe(copy);
  return status;
}

char16_t CControl::GetKeyChar() {
  return CInputManager::GetInstance().key.character;
}

uint16_t CControl::GetKeyScanCode() {
  return CInputManager::GetInstance().key.scan_code;
}

const KeyRecord* CControl::GetKeyData(bool needs_key_codes) {
  const CInputManager& input = CInputManager::GetInstance();
  return needs_key_codes && !input.HasKeyCodeProtocol() ? nullptr : &input.key;
}

CView* CControl::NavigateFocus(FocusRequest request) {
  CView* result = nullptr;
  CInputManager::GetInstance().ForEachKeyHandler([&](CFocusManager& handler) {
    if (CView* found = handler.Navigate(request)) result = found;
  });
  return result;
}

void CControl::ReorderFocus(std::span<CView* const> views) {
  CInputManager::GetInstance().ForEachKeyHandler(
      [&](CFocusManager& handler) { handler.Reorder(views); });
}

void CControl::InsertFocusViews(CView* anchor, std::span<CView* const> views) {
  CInputManager::GetInstance().ForEachKeyHandler(
      [&](CFocusManager& handler) { handler.InsertAfter(anchor, views); });
}

void CControl::RemoveFocusViews(CView* anchor, std::span<CView* const> views) {
  CInputManager::GetInstance().ForEachKeyHandler(
      [&](CFocusManager& handler) { handler.RemoveViews(anchor, views); });
}

void CControl::AnimateScrollToChild(CView* content, const CView* child, const CView* viewport,
                                    int margin, ScrollAxis axis, ScrollAlignment alignment) {
  scrolled_view_ = content;
  scroll_start_ = {content->GetX(), content->GetY()};
  scroll_end_ =
      ScrollTarget(*content, child->GetBounds(), viewport->GetBounds(), margin, axis, alignment);
  scroll_animator_.Start();
}

void CControl::ScrollToChild(CView* content, const CView* child, const CView* viewport, int margin,
                             ScrollAlignment alignment) {
  // An animation under way would carry the content off again.
  scroll_animator_.Stop();
  content->SetY(ScrollTarget(*content, child->GetBounds(), viewport->GetBounds(), margin,
                             ScrollAxis::Vertical, alignment)
                    .y);
}

void CControl::OnAnimationStep(uint32_t /*id*/, double value) {
  if (!scrolled_view_) return;
  const Point position = Interpolate(scroll_start_, scroll_end_, value);
  // Most early steps of the slow start move nothing, and need not repaint the whole list.
  if (position.x != scrolled_view_->GetX()) scrolled_view_->SetX(position.x);
  if (position.y != scrolled_view_->GetY()) scrolled_view_->SetY(position.y);
}

void CControl::OnMouseMove(const PointerEvent& /*event*/) {
  if (IsInteractive()) CRootWindow::GetInstance().Cursor().SetShape(CursorShape::Hand);
  if (!std::exchange(hovered_, true)) GetView()->PostMessageToAncestors(ViewMessage::HoverEntered);
}

void CControl::OnMouseLeave(const PointerEvent& /*event*/) {
  hovered_ = false;
  GetView()->PostMessageToAncestors(ViewMessage::HoverLeft);
  if (IsInteractive()) CRootWindow::GetInstance().Cursor().SetShape(CursorShape::Arrow);
}

bool CControl::OnKey(ControlAction action) {
  const auto* entry = std::ranges::find(kKeyMessages, action, &KeyMessage::action);
  if (entry == std::end(kKeyMessages)) return false;
  GetView()->PostMessageToAncestors(entry->message);
  return true;
}

void CControl::OnFocus() {
  focused_ = true;
  FocusedView() = GetView();
  GetView()->PostMessageToAncestors(ViewMessage::FocusGained);
}

void CControl::OnBlur() {
  focused_ = false;
  GetView()->PostMessageToAncestors(ViewMessage::FocusLost);
}

void CControl::OnMessage(ViewMessage message) {
  if (message == ViewMessage::RevealFocus || message == ViewMessage::FocusGained ||
      message == ViewMessage::FocusLost) {
    GetView()->PostMessageToAncestors(message);
  }
}

void CControl::UpdateSelectedFlag() {
  selected_ = GetView()->GetSelected();
}
