#include "widgets/controls/label.h"

#include "gfx/text/text_label.h"

CLabel::CLabel(CView* parent)
    : CSimpleControl(parent), label_(CreateTextLabel(ContentView(), kTextSize, kTextColor)) {
  label_->vertical_placement = VerticalPlacement::Top;
  label_->GetView()->SetAutoHeight(true);
  label_->GetView()->SetWidth(kTextWidth);
}

void CLabel::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  for (const ItemProperty& property : properties) {
    switch (property.id) {
      case PropertyId::TextAlignment:
        label_->horizontal_alignment = static_cast<TextAlignment>(property.AsByte());
        break;
      case PropertyId::TextVerticalAlignment:
        label_->vertical_placement = static_cast<VerticalPlacement>(property.AsByte());
        break;
      case PropertyId::FixedHeight:
        fixed_height_ = property.As<uint16_t>();
        break;
      default:
        break;
    }
  }
  ApplyFont(*label_);

  CView& text = *label_->GetView();
  if (style.background.normal != 0) text.SetBackgroundColor(style.background.normal);
  AdoptViewBackground();
  text.SetAutoHeight(GetView()->GetAutoHeight());
  text.SetAutoWidth(GetView()->GetAutoWidth());
  if (!text.GetAutoHeight()) fixed_height_ = GetView()->GetHeight();
}

void CLabel::SetValue(Bytes value) {
  CControl::SetValue(std::move(value));
  if (!value_.empty()) ShowText(FormatSetupValue(value_, GetValueType()).value_or(u""));
  FollowLabelSize(*label_, has_text_, fixed_height_);
}

void CLabel::ShowText(const std::u16string& text) {
  has_text_ = !text.empty();
  if (!has_text_) return;
  if (fixed_height_ != 0 && !label_->GetView()->GetAutoHeight()) {
    label_->GetView()->SetHeight(fixed_height_);
    GetView()->SetHeight(fixed_height_);
  }
  label_->SetText(text);
}

void CLabel::UpdateVisualState() {
  const VisualState state = GetVisualState();
  ChangeTextColor(*label_->GetView(), style.text_color[state]);
  if (state == VisualState::Normal || style.background[state] != 0) {
    ChangeBackground(*GetView(), style.background[state]);
  }
}

CView* CLabel::GetContent() {
  return label_->GetView();
}

void CLabel::OnClick(const PointerEvent&) {
  if (!IsNormal()) return;
  UpdateVisualState();
  SendEvent(WidgetEvent::LabelClicked);
}
