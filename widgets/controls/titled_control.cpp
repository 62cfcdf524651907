#include "widgets/controls/titled_control.h"

#include <algorithm>

#include "gfx/text/text_label.h"

namespace {

constexpr int kEdgeGap = 2;
constexpr int kIconGap = 5;
constexpr int kTitlePadding = 4;
constexpr uint8_t kSelectedBackgroundAlpha = 0x14;

constexpr VisualState kVisualStates[] = {VisualState::Normal, VisualState::Focused,
                                         VisualState::Disabled, VisualState::Hovered,
                                         VisualState::HoveredFocused};

}  // namespace

CTitledControl::CTitledControl(CView* parent)
    : CSimpleControl(parent),
      icon_view_(CView::Create(ContentView())),
      text_view_(CView::Create(ContentView())),
      label_(CreateTextLabel(text_view_, kTextSize, kTextColor)) {
  label_->GetView()->SetAutoSize(true);
  label_->GetView()->SetAutoHeight(true);
  GetView()->SetFocusable(true);
}

void CTitledControl::OnWidthChanged() {
  CWidget::OnWidthChanged();
  text_view_->SetWidth(ContentView()->GetWidth());
}

void CTitledControl::OnHeightChanged() {
  CWidget::OnHeightChanged();
  text_view_->SetHeight(ContentView()->GetHeight());
}

void CTitledControl::UpdateSelectedFlag() {
  CControl::UpdateSelectedFlag();
  UpdateVisualState();
}

void CTitledControl::ApplyTitleProperty(const ItemProperty& property) {
  CView& title = *label_->GetView();
  switch (property.id) {
    case PropertyId::TextAlignment:
      return title.SetHAlign(static_cast<Alignment>(property.AsByte()));
    case PropertyId::TextVerticalAlignment:
      return title.SetVAlign(static_cast<Alignment>(property.AsByte()));
    case PropertyId::AutoSize:
      return title.SetAutoSize(property.AsFlag());
    case PropertyId::TextX:
      return title.SetX(property.AsInt());
    case PropertyId::TextAutoSize:
      return text_view_->SetAutoSize(property.AsFlag());
    case PropertyId::IconSize:
      return icon_view_->SetSize(property.AsInt(), property.AsInt());
    case PropertyId::TextWidth:
      text_width_ = property.AsInt();
      return GetView()->SetWidth(text_width_);
    case PropertyId::LayoutMode:
      layout_ = static_cast<TitleLayout>(property.AsByte());
      return;
    case PropertyId::FocusedTextBackground:
      focused_text_background_ = property.AsColor();
      return;
    default:
      return;
  }
}

void CTitledControl::FinishProperties() {
  for (const VisualState state : kVisualStates) has_face_[state] = style.Face(state).has_value();
  ApplyFont(*label_);
  AdoptViewBackground();
  if (text_background_ == 0) text_background_ = label_->GetView()->GetBackgroundColor();
  text_alpha_ = text_view_->GetAlpha();
}

bool CTitledControl::HasIcon() const {
  return std::ranges::any_of(kVisualStates,
                             [this](VisualState state) { return style.icon[state].id != 0; });
}

bool CTitledControl::ShowTitleOfValue() {
  if (value_.empty()) return false;
  const std::optional<std::u16string> title = FormatSetupValue(value_, GetValueType());
  if (!title) return false;

  if (IsBesideIcon()) {
    LayOutBesideIcon(*title);
  } else if (layout_ == TitleLayout::IconAbove) {
    LayOutBelowIcon(*title);
  } else {
    LayOutAlone(*title);
    GrowToTitle();
  }
  return true;
}

void CTitledControl::LayOutBesideIcon(std::u16string_view title) {
  CView& view = *GetView();
  CView& text = *label_->GetView();
  const int icon_width = icon_view_->GetWidth();
  const bool follows_title = text_view_->GetAutoSize();
  const int room = follows_title ? text_width_ : view.GetWidth() - icon_width - kIconGap;

  if (!follows_title) text_view_->SetWidth(room);
  text.SetWidth(room);
  label_->SetText(title);
  if (!HasIcon()) return view.SetWidth(text.GetWidth());

  if (follows_title) view.SetWidth(icon_width + kIconGap + 2 * kEdgeGap + text.GetWidth());
  text_view_->SetWidth(text.GetWidth());
  if (layout_ == TitleLayout::IconLeft) {
    icon_view_->SetX(kEdgeGap);
    text_view_->SetX(icon_width + kIconGap);
  } else {
    text_view_->SetX(kEdgeGap);
    icon_view_->SetX(text_view_->GetWidth() + kIconGap);
  }
  text.SetY((view.GetHeight() - text.GetHeight()) / 2);
  if (icon_view_->GetHeight() < view.GetHeight())
    icon_view_->SetY((view.GetHeight() - icon_view_->GetHeight()) / 2);
}

void CTitledControl::LayOutBelowIcon(std::u16string_view title) {
  CView& text = *label_->GetView();
  text.SetWidth(text_width_);
  label_->SetText(title);
  if (!HasIcon()) return;

  GetView()->SetSize(text_width_, icon_view_->GetHeight() + text.GetHeight());
  icon_view_->SetPosition(text_width_ / 2 - icon_view_->GetWidth() / 2, 0);
  text.SetPosition(text_width_ / 2 - text.GetWidth() / 2, 0);
  text_view_->SetPosition(0, icon_view_->GetHeight());
  text_view_->SetSize(text_width_, text.GetHeight());
}

void CTitledControl::LayOutAlone(std::u16string_view title) {
  if (!text_view_->GetAutoSize()) return label_->SetText(title);
  CView& text = *label_->GetView();
  text.SetWidth(text_width_);
  label_->SetText(title);
  text_view_->SetWidth(text.GetWidth());
  GetView()->SetWidth(text.GetWidth());
}

void CTitledControl::GrowToTitle() {
  const int height = label_->GetView()->GetHeight();
  if (text_view_->GetAutoSize() || !GetView()->GetAutoHeight() || height <= GetView()->GetHeight())
    return;
  text_view_->SetHeight(height + kTitlePadding);
  GetView()->SetHeight(height + kTitlePadding);
}

CTitledControl::Look CTitledControl::LookOf(VisualState state) const {
  const bool selected = LooksSelected(state);
  if (selected) state = VisualState::Focused;

  Look look{state, state, style.background[state], style.text_color[state], std::nullopt};
  if (selected) {
    if (look.background != 0)
      look.background = WithAlpha(look.background, kSelectedBackgroundAlpha);
    look.text = style.selected_text_color;
  }
  if (state == VisualState::Normal || state == VisualState::Hovered) {
    look.text_background = text_background_;
  } else if (state != VisualState::Disabled && focused_text_background_ != 0) {
    look.text_background = focused_text_background_;
  }
  return look;
}

void CTitledControl::ApplyLook(const Look& look) {
  const bool normal = look.state == VisualState::Normal;
  const std::optional<ImageReference> face = style.Face(look.state);
  if (face && (normal || has_face_[look.state])) {
    ShowImage(*text_view_, *face);
  } else {
    if (normal) text_view_->SetShowImage(false);
    if (normal || look.background != 0) ChangeBackground(*GetView(), look.background);
  }

  if (text_view_->GetAlpha() != text_alpha_) text_view_->SetAlpha(text_alpha_);
  ChangeTextColor(*label_->GetView(), look.text);
  if (look.text_background) ChangeBackground(*label_->GetView(), *look.text_background);
  const bool shows_icon = IsBesideIcon() || layout_ == TitleLayout::IconAbove;
  if (shows_icon && style.icon[look.icon].id != 0) ShowImage(*icon_view_, style.icon[look.icon]);
}
