#include "widgets/containers/tile_container.h"

#include <algorithm>

#include "widgets/containers/navigation.h"
#include "widgets/layouts/axis.h"
#include "widgets/widget_event.h"

namespace {

// Keeps the highlights of stacked tiles apart.
constexpr int kBackdropInset = 3;

}  // namespace

CTileContainer::CTileContainer(CView* parent)
    : CControl(parent),
      backdrop_(CView::Create(ContentView())),
      tile_(CView::Create(ContentView())),
      layout_(MakeRef<CPlacementLayout>()) {
  tile_->SetLayout(layout_);
  // A drop-down list hangs out of its row.
  ContentView()->SetClipChildren(false);
  backdrop_->SetY(kBackdropInset);
}

void CTileContainer::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  if (const ItemProperty* mode = FindProperty(properties, PropertyId::PlacementMode)) {
    layout_->mode = mode->As<PlacementMode>();
  }
  SetLayoutMargins(*layout_, style);
  layout_->Layout(tile_);

  if (GetView()->GetAutoHeight() && !follows_children_) {
    follows_children_ = true;
    tile_->AddListener(GetView(), ViewChange::kLayout, [this] { OnHeightChanged(); });
  }
  OnHeightChanged();
}

void CTileContainer::OnYChanged() {
  MoveOn(Axis::Y, *backdrop_, ContentView()->GetY() + kBackdropInset);
}

void CTileContainer::OnWidthChanged() {
  CControl::OnWidthChanged();
  for (CView* view : {tile_, backdrop_}) ResizeOn(Axis::X, *view, ContentView()->GetWidth());
}

void CTileContainer::OnHeightChanged() {
  const int height =
      follows_children_ ? layout_->Extent() : GetView()->GetHeight() - 2 * vertical_inset;
  for (CView* view : {tile_, ContentView()}) ResizeOn(Axis::Y, *view, height);
  ResizeOn(Axis::Y, *backdrop_, std::max(height - 2 * kBackdropInset, 0));
}

bool CTileContainer::KeepsInside(ViewMessage message) const {
  if (message == ViewMessage::Tab) return layout_->mode == PlacementMode::TopLeftKeepingTab;
  const bool sideways = message == ViewMessage::Left || message == ViewMessage::Right;
  return sideways && layout_->mode != PlacementMode::TopLeft;
}

void CTileContainer::OnMessage(ViewMessage message) {
  CView& view = *GetView();
  if (KeepsInside(message)) {
    FocusNeighborOrWrap(view, ArrowDirection(message).value_or(Direction::Forward));
    return;
  }
  switch (message) {
    case ViewMessage::DropDownClosing:
      return RestoreSiblingOrder(view);
    case ViewMessage::Ignored:
      return;
    case ViewMessage::FocusGained:
      holds_focus_ = true;
      UpdateHighlight();
      RelayFocusGained(view);
      SendEvent(WidgetEvent::TileFocus);
      return;
    case ViewMessage::FocusLost:
      holds_focus_ = false;
      holds_pointer_ = false;
      UpdateHighlight();
      view.PostMessageToAncestors(message);
      SendEvent(WidgetEvent::TileFocus, BytesOf(WidgetEvent::TileFocus));
      return;
    case ViewMessage::HoverEntered:
    case ViewMessage::HoverLeft:
      holds_pointer_ = message == ViewMessage::HoverEntered;
      return UpdateHighlight();
    default:
      return view.PostMessageToAncestors(message);
  }
}

void CTileContainer::UpdateHighlight() {
  const bool lit = holds_focus_ || holds_pointer_;
  if (const auto picture = style.Face(VisualState::Focused)) {
    GetView()->SetShowImage(lit);
    if (lit) GetView()->SetImage(*picture);
    return;
  }
  Color color = lit ? style.background.focused : kTransparent;
  if (lit && !holds_focus_ && style.background.hovered) color = style.background.hovered;
  if (color != backdrop_->GetBackgroundColor()) backdrop_->SetBackgroundColor(color);
}
