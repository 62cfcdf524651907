#include "widgets/controls/labeled_image.h"

#include "gfx/text/text_label.h"
#include "platform/base/text.h"

namespace {

constexpr int kTitleSize = 9;
constexpr int kTitleWidth = 50;
// The pictures end in a point, so their body lies a little to the left.
constexpr int kPointWidth = 3;

}  // namespace

CLabeledImage::CLabeledImage(CView* parent)
    : CImage(parent), title_(CreateTextLabel(back_layer_, kTitleSize, kWhite)) {
  title_->GetView()->SetAutoSize(true);
  title_->GetView()->SetWidth(kTitleWidth);
}

void CLabeledImage::ApplyProperties(const PropertyList& properties) {
  CImage::ApplyProperties(properties);
  if (const auto* x = FindProperty(properties, PropertyId::TitleX)) title_position_.x = x->AsInt();
  if (const auto* y = FindProperty(properties, PropertyId::TitleY)) title_position_.y = y->AsInt();
  if (style.background.normal != 0) title_->GetView()->SetBackgroundColor(style.background.normal);
  ApplyFont(*title_);
}

void CLabeledImage::SetValue(Bytes value) {
  CControl::SetValue(std::move(value));
  if (value_.empty()) return;
  title_->SetText(Ucs2FromBytes(value_));

  CView& title = *title_->GetView();
  if (title_position_ != kCentered) return title.SetPosition(title_position_.x, title_position_.y);
  title.SetPosition((ContentView()->GetWidth() - kPointWidth) / 2 - title.GetWidth() / 2,
                    ContentView()->GetHeight() / 2 - title.GetHeight() / 2);
}
