#include "widgets/containers/tree_node.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/images/image_cache.h"
#include "gfx/text/text_label.h"
#include "widgets/containers/fill_rect.h"
#include "widgets/containers/vertical_list.h"
#include "widgets/values/setup_value.h"
#include "widgets/widget_event.h"

namespace {

constexpr int kTitleHeight = 23;
constexpr int kDefaultFontSize = 20;
constexpr int kActionIconMargin = 5;
constexpr Color kFocusedTitleColor = 0x55FFFFFF;
constexpr Color kHoveredTitleColor = 0x33FFFFFF;

// Both are measured from the right end of the title row.
constexpr Rect kActionClickZone{-22, 1, 1, 24};
constexpr Rect kActionHotZone{-14, 7, -4, 22};

template <typename T>
T* FindAncestor(const CView& view) {
  for (CView* ancestor = view.GetParent(); ancestor; ancestor = ancestor->GetParent()) {
    if (T* found = DelegateAs<T>(ancestor)) return found;
  }
  return nullptr;
}

// A node that is not shown is also out of reach of the pointer and of the layouts.
void SetShown(CView& view, bool shown) {
  view.SetAcceptsInput(shown);
  view.SetPinned(!shown);
  view.SetVisible(shown);
}

Ref<Image> LoadIcon(const ControlStyle& style, uint16_t id) {
  return id ? CImageCache::GetInstance().GetImage(style.face_image.normal.guid, id) : nullptr;
}

void DrawInTitleRow(SkCanvas& canvas, const Image& icon, int x) {
  const int y = kTitleHeight / 2 - icon.Height() / 2;
  icon.Draw(canvas, static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

CTreeNodeContainer::CTreeNodeContainer(CView* parent)
    : CControl(parent),
      children_(CView::Create(ContentView())),
      title_(Create<CTextLabel>(children_)),
      layout_(MakeRef<CTreeLayout>()) {
  SetTag(kTag);
  title_->font_size = ScaleY(kDefaultFontSize);
  title_->GetView()->SetTextColor(kWhite);
  title_->GetView()->SetAutoWidth(true);
  children_->SetLayout(layout_);
}

void CTreeNodeContainer::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  for (const ItemProperty& property : properties) ApplyOwnProperty(property);
  if (style.font_guid) title_->font_guid = style.font_guid;
  if (style.font_size) {
    title_->font_size = style.font_size;
    title_->GetView()->SetHeight(kTitleHeight);
  }
  SetLayoutMargins(*layout_, style);
  layout_->Layout(children_);

  if (GetView()->GetAutoHeight() && !follows_children_) {
    follows_children_ = true;
    children_->AddListener(GetView(), ViewChange::kLayout, [this] { OnHeightChanged(); });
  }
  OnHeightChanged();
}

void CTreeNodeContainer::ApplyOwnProperty(const ItemProperty& property) {
  CView& title = *title_->GetView();
  switch (property.id) {
    case PropertyId::TextAlignment:
      title_->horizontal_alignment = static_cast<TextAlignment>(property.AsByte());
      return;
    case PropertyId::TextVerticalAlignment:
      title_->vertical_placement = static_cast<VerticalPlacement>(property.AsByte());
      return;
    case PropertyId::AutoSize:
      return title.SetAutoSize(property.AsFlag());
    case PropertyId::TextX:
      return title.SetX(property.AsInt());
    case PropertyId::Expandable:
      expandable_ = property.AsFlag();
      return;
    case PropertyId::ExpandedImage:
      icons_.expanded = property.AsImageId();
      return;
    case PropertyId::CollapsedImage:
      icons_.collapsed = property.AsImageId();
      return;
    case PropertyId::ActionImage:
      icons_.action = property.AsImageId();
      return;
    case PropertyId::HotActionImage:
      icons_.hot_action = property.AsImageId();
      return;
    default:
      return;
  }
}

void CTreeNodeContainer::SetValue(Bytes value) {
  CControl::SetValue(std::move(value));
  if (GetValue().empty()) return;
  const auto text = FormatSetupValue(GetValue(), GetValueType());
  if (text && !text->empty()) title_->SetText(*text);
}

void CTreeNodeContainer::SetState(ControlState state) {
  CControl::SetState(state);
  SetShown(*GetView(), state == ControlState::Normal && !FindParentNode());
  expanded_ = false;
}

void CTreeNodeContainer::SetExpanded(bool expanded) {
  for (CView* child = title_->GetView()->GetNextSibling(); child; child = child->GetNextSibling()) {
    const auto* node = DelegateAs<CTreeNodeContainer>(child);
    if (!node || node->GetState() == ControlState::Normal) SetShown(*child, expanded);
  }
  expanded_ = expanded;
  GetView()->RequestUpdate();
}

void CTreeNodeContainer::OnWidthChanged() {
  const CView* parent = GetView()->GetParent();
  if (!parent) return;
  const int width = parent->GetWidth() - CTreeLayout::kIndent;
  for (CView* view : {ContentView(), children_}) ResizeOn(Axis::X, *view, width);
}

void CTreeNodeContainer::OnHeightChanged() {
  const int height =
      follows_children_ ? layout_->Extent() : GetView()->GetHeight() - 2 * vertical_inset;
  for (CView* view : {children_, ContentView()}) ResizeOn(Axis::Y, *view, height);
}

void CTreeNodeContainer::OnDraw(SkCanvas& canvas) {
  CControl::OnDraw(canvas);
  const int width = ContentView()->GetWidth();
  if (focused_ || hovered_) {
    FillRect(canvas, {0, 0, width, kTitleHeight},
             focused_ ? kFocusedTitleColor : kHoveredTitleColor);
  }
  if (hovered_ && icons_.action && icons_.hot_action) {
    const Ref<Image> icon = LoadIcon(style, action_hot_ ? icons_.hot_action : icons_.action);
    if (icon) DrawInTitleRow(canvas, *icon, width - icon->Width() - kActionIconMargin);
  }
  if (expandable_) {
    const Ref<Image> icon = LoadIcon(style, expanded_ ? icons_.expanded : icons_.collapsed);
    if (icon) DrawInTitleRow(canvas, *icon, 0);
  }
}

Point CTreeNodeContainer::ToLocal(const PointerEvent& event) const {
  return {event.screen_x - GetView()->GetAbsX(), event.screen_y - GetView()->GetAbsY()};
}

void CTreeNodeContainer::OnClick(const PointerEvent& event) {
  const Point point = ToLocal(event);
  if (point.x <= CTreeLayout::kIndent) {
    if (expandable_) SetExpanded(!expanded_);
  } else if (kActionClickZone.Contains(point.x - ContentView()->GetWidth(), point.y)) {
    EmitActivate();
  }
}

void CTreeNodeContainer::OnMouseMove(const PointerEvent& event) {
  if (state_ != ControlState::Normal) return;
  const Point point = ToLocal(event);
  const bool hot = kActionHotZone.Contains(point.x - ContentView()->GetWidth(), point.y);
  if (hovered_ && hot == action_hot_) return;
  action_hot_ = hot;
  CControl::OnMouseMove(event);
  GetView()->RequestUpdate();
}

void CTreeNodeContainer::OnMouseLeave(const PointerEvent& event) {
  if (state_ != ControlState::Normal) return;
  action_hot_ = false;
  CControl::OnMouseLeave(event);
  GetView()->RequestUpdate();
}

void CTreeNodeContainer::EmitActivate() {
  if (IsInteractive()) SendEvent(WidgetEvent::Commit, BytesOf(uint32_t{0}));
}

CVerticalListContainer* CTreeNodeContainer::FindEnclosingList() const {
  return FindAncestor<CVerticalListContainer>(*GetView());
}

CTreeNodeContainer* CTreeNodeContainer::FindParentNode() const {
  return FindAncestor<CTreeNodeContainer>(*GetView());
}

CTreeNodeContainer* CTreeNodeContainer::FindReachable(CView* view, Direction direction) {
  const auto next =
      direction == Direction::Forward ? &CView::GetNextSibling : &CView::GetPrevSibling;
  for (; view; view = (view->*next)()) {
    auto* node = DelegateAs<CTreeNodeContainer>(view);
    if (node && view->GetHeight() != 0 && node->GetState() == ControlState::Normal) return node;
  }
  return nullptr;
}

CTreeNodeContainer* CTreeNodeContainer::FindPreviousNode() const {
  CTreeNodeContainer* node = FindReachable(GetView()->GetPrevSibling(), Direction::Backward);
  if (!node) return FindParentNode();
  while (node->ShowsChildren()) {
    CTreeNodeContainer* last = FindReachable(node->children_->GetLastChild(), Direction::Backward);
    if (!last) break;
    node = last;
  }
  return node;
}

CTreeNodeContainer* CTreeNodeContainer::FindNextNode() const {
  if (ShowsChildren()) {
    if (auto* child = FindReachable(children_->GetFirstChild(), Direction::Forward)) return child;
  }
  for (const CTreeNodeContainer* node = this; node; node = node->FindParentNode()) {
    if (auto* next = FindReachable(node->GetView()->GetNextSibling(), Direction::Forward))
      return next;
  }
  return nullptr;
}

CTreeNodeContainer* CTreeNodeContainer::FindAdjacentNode(Direction direction) const {
  return direction == Direction::Forward ? FindNextNode() : FindPreviousNode();
}

bool CTreeNodeContainer::OnKey(ControlAction action) {
  switch (action) {
    case ControlAction::Left:
    case ControlAction::Right:
      if (!expandable_) return CControl::OnKey(action);
      SetExpanded(action == ControlAction::Right);
      return true;
    case ControlAction::Up:
    case ControlAction::Down:
      if (const auto* node = FindAdjacentNode(*ArrowDirection(action)))
        MoveFocusTo(node->GetView());
      return true;
    case ControlAction::PageUp:
    case ControlAction::PageDown:
      MoveByPage(action == ControlAction::PageDown ? Direction::Forward : Direction::Backward);
      return true;
    case ControlAction::Next:
      return CControl::OnKey(action);
    case ControlAction::Select:
      EmitActivate();
      return true;
    default:
      return false;
  }
}

// Walks node by node, each of which scrolls itself into view, until the list has moved by a page.
void CTreeNodeContainer::MoveByPage(Direction direction) {
  CVerticalListContainer* list = FindEnclosingList();
  if (!list) return;
  const CView& content = *list->GetContent();
  const int viewport = list->Viewport()->GetHeight();
  const int start = content.GetY();
  const int room =
      direction == Direction::Forward ? content.GetHeight() + start - viewport : -start;
  const int page = std::min(room, viewport);

  Ref<CTreeNodeContainer> node = this;
  while (std::abs(content.GetY() - start) < page && node->GetView()) {
    node = node->FindAdjacentNode(direction);
    if (!node) return;
    MoveFocusTo(node->GetView());
    CViewListenerList::GetInstance().Flush();
  }
}

void CTreeNodeContainer::OnFocus() {
  CControl::OnFocus();
  ScrollIntoView();
  GetView()->RequestUpdate();
  if (IsInteractive()) SendEvent(WidgetEvent::TileFocus);
}

void CTreeNodeContainer::OnBlur() {
  CControl::OnBlur();
  GetView()->RequestUpdate();
}

void CTreeNodeContainer::ScrollIntoView() {
  CVerticalListContainer* list = FindEnclosingList();
  if (!list) return;
  const Rect viewport = list->Viewport()->GetBounds();
  const int top = GetView()->GetAbsY();
  const int wanted_top = std::min(std::max(top, viewport.top), viewport.bottom - kTitleHeight);
  CView& content = *list->GetContent();
  MoveOn(Axis::Y, content, content.GetY() + wanted_top - top);
}

void CTreeNodeContainer::OnMessage(ViewMessage message) {
  CView& view = *GetView();
  switch (message) {
    case ViewMessage::DropDownClosing:
      return RestoreSiblingOrder(view);
    case ViewMessage::Up:
    case ViewMessage::Down:
      OnKey(KeyOfMessage(message));
      return;
    case ViewMessage::RevealFocus:
    case ViewMessage::Tab:
      return view.PostMessageToAncestors(message);
    case ViewMessage::CollapseAll:
    case ViewMessage::ExpandAll:
      // The first node takes the list back to its top.
      if (const auto* list = FindEnclosingList(); list && list->FirstVisibleRow() == &view)
        view.Focus();
      return SetExpanded(message == ViewMessage::ExpandAll);
    case ViewMessage::FocusGained:
      return RelayFocusGained(view);
    default:
      return;
  }
}
