#include "gfx/overlays/tool_tip.h"

#include "gfx/canvas/screen_scale.h"
#include "gfx/text/text_label.h"

namespace {

constexpr int kFontSize = 12;
constexpr int kPadding = 3;
constexpr int kInitialSize = 100;

}  // namespace

CToolTip::CToolTip(CView* parent) {
  CreateView(parent);
  CView* view = GetView();
  view->SetAutoHeight(true);
  label_ = Create<CTextLabel>(view);
  label_->font_size = ScaleY(kFontSize);
  label_->GetView()->SetTextColor(kBlack);
  label_->GetView()->SetAutoHeight(true);
  view->SetSize(kInitialSize, kInitialSize);
  view->SetBackgroundColor(kWhite);
  view->SetVisible(false);
}

void CToolTip::SetText(std::u16string_view text) {
  label_->SetText(text);
  CView* label = label_->GetView();
  GetView()->SetSize(label->GetWidth() + 2 * kPadding, label->GetHeight() + 2 * kPadding);
  label->RequestUpdate();
}

void CToolTip::OnXChanged() {
  if (label_) label_->GetView()->SetX(kPadding);
}

void CToolTip::OnYChanged() {
  if (label_) label_->GetView()->SetY(kPadding);
}

void CToolTip::OnWidthChanged() {
  if (label_) label_->GetView()->SetWidth(GetView()->GetWidth() - 2 * kPadding);
}
