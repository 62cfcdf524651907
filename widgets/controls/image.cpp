#include "widgets/controls/image.h"

CLayeredControl::CLayeredControl(CView* parent)
    : CSimpleControl(parent),
      back_layer_(CView::Create(ContentView())),
      front_layer_(CView::Create(ContentView())) {}

void CLayeredControl::OnWidthChanged() {
  CWidget::OnWidthChanged();
  back_layer_->SetWidth(ContentView()->GetWidth());
  front_layer_->SetWidth(ContentView()->GetWidth());
}

void CLayeredControl::OnHeightChanged() {
  CWidget::OnHeightChanged();
  back_layer_->SetHeight(ContentView()->GetHeight());
  front_layer_->SetHeight(ContentView()->GetHeight());
}

void CImage::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  has_face_.hovered = style.Face(VisualState::Hovered).has_value();
  if (style.background.normal != 0) back_layer_->SetBackgroundColor(style.background.normal);
}

void CImage::UpdateVisualState() {
  const std::optional<ImageReference> hovered_face = style.Face(VisualState::Hovered);
  if (!hovered_) {
    front_layer_->SetShowImage(false);
  } else if (IsNormal() && hovered_face) {
    ShowImage(*front_layer_, *hovered_face);
  }
  if (state_ == ControlState::Disabled) return;
  if (const auto face = style.Face(VisualState::Normal)) ShowImage(*back_layer_, *face);
}
