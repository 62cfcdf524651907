#include "widgets/controls/list_item.h"

#include "gfx/text/text_label.h"

namespace {

constexpr int kRightInset = 10;

}  // namespace

CListItemBase::CListItemBase(CView* parent, int width) : CLabel(parent) {
  TextLabel().vertical_placement = VerticalPlacement::Center;
  TextLabel().word_wrap = false;
  TextLabel().right_inset = kRightInset;
  TextLabel().GetView()->SetTextColor(kWhite);
  GetView()->SetWidth(width);
  GetView()->SetFocusable(true);
}

void CListItemBase::Activate() {
  // The handler may refill the list and remove this row.
  KeepAlive keep_alive(GetView());
  if (handler_) handler_();
}

void CListItemBase::ApplyProperties(const PropertyList& properties) {
  CLabel::ApplyProperties(properties);
  CView& text = *TextLabel().GetView();
  text.SetAutoHeight(true);
  if (const CView* parent = GetView()->GetParent()) text.SetWidth(parent->GetWidth());
}

void CListItemBase::OnFocus() {
  focused_ = true;
  UpdateVisualState();
}

void CListItemBase::OnBlur() {
  focused_ = false;
  UpdateVisualState();
}

CListItem::CListItem(CView* parent) : CListItemBase(parent, parent->GetWidth()) {
  SetItemHandler([this] { EmitActivate(); });
}
