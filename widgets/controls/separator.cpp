#include "widgets/controls/separator.h"

#include "gfx/view/line_shape.h"

namespace {

constexpr int kThickness = 2;

}  // namespace

CSeparator::CSeparator(CView* parent)
    : CControl(parent),
      line_(Create<CLineShape>(ContentView(), CLineShape::Mode::Center)->GetView()) {}

void CSeparator::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  line_->SetTextColor(style.text_color.normal != 0 ? style.text_color.normal : kWhite);
}

void CSeparator::OnWidthChanged() {
  CWidget::OnWidthChanged();
  line_->SetWidth(ContentView()->GetWidth());
}

void CSeparator::OnHeightChanged() {
  CWidget::OnHeightChanged();
  line_->SetHeight(kThickness);
  line_->SetY(ContentView()->GetHeight() / 2);
}
