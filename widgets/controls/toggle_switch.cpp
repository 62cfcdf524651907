#include "widgets/controls/toggle_switch.h"

#include <algorithm>

#include "gfx/text/text_label.h"
#include "widgets/front_end_services.h"

namespace {

constexpr int kLabelSize = 14;
constexpr Color kLabelColor = 0xFFF2B700;

struct PictureProperties {
  VisualState state;
  bool on;
  PropertyId file;
  PropertyId set;
  PropertyId image;
};

using enum PropertyId;
constexpr PictureProperties kPictureProperties[] = {
    {VisualState::Normal, true, OnFile, OnSet, OnImage},
    {VisualState::Normal, false, OffFile, OffSet, OffImage},
    {VisualState::Focused, true, FocusedOnFile, FocusedOnSet, FocusedOnImage},
    {VisualState::Focused, false, FocusedOffFile, FocusedOffSet, FocusedOffImage},
    {VisualState::Disabled, true, DisabledOnFile, DisabledOnSet, DisabledOnImage},
    {VisualState::Disabled, false, DisabledOffFile, DisabledOffSet, DisabledOffImage},
    {VisualState::Hovered, true, HoveredOnFile, HoveredOnSet, HoveredOnImage},
    {VisualState::Hovered, false, HoveredOffFile, HoveredOffSet, HoveredOffImage},
    {VisualState::HoveredFocused, true, HoveredFocusedOnFile, HoveredFocusedOnSet,
     HoveredFocusedOnImage},
    {VisualState::HoveredFocused, false, HoveredFocusedOffFile, HoveredFocusedOffSet,
     HoveredFocusedOffImage},
};

CTextLabel* CreateHalfLabel(CView* picture) {
  CTextLabel* label = CreateTextLabel(picture, kLabelSize, kLabelColor);
  KeepToOneLine(*label);
  label->horizontal_alignment = TextAlignment::Center;
  return label;
}

}  // namespace

CToggleSwitch::CToggleSwitch(CView* parent)
    : CSimpleControl(parent),
      picture_view_(CView::Create(ContentView())),
      labels_{CreateHalfLabel(picture_view_), CreateHalfLabel(picture_view_)} {}

void CToggleSwitch::Activate() {
  const uint32_t position = on_ ? 0 : 1;
  if (GetView()->GetFocusable()) SendEvent(WidgetEvent::Commit, BytesOf(position));
}

void CToggleSwitch::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  for (const ItemProperty& property : properties) StorePicture(property);
  if (const auto* mode = FindProperty(properties, PropertyId::SwitchLabelMode)) {
    label_mode_ = std::min(static_cast<SwitchLabels>(mode->AsByte()), SwitchLabels::PwmDc);
  }
  for (CTextLabel* label : labels_) label->GetView()->SetVisible(label_mode_ != SwitchLabels::None);
  NameHalves(HalfNames::OnOff);
  UpdateVisualState();
}

void CToggleSwitch::StorePicture(const ItemProperty& property) {
  for (const PictureProperties& ids : kPictureProperties) {
    Picture& picture = ids.on ? pictures_[ids.state].on : pictures_[ids.state].off;
    if (property.id == ids.file) picture.file = property.AsGuid();
    if (property.id == ids.set) picture.image.guid = property.AsGuid();
    if (property.id == ids.image) picture.image.id = property.AsImageId();
  }
}

void CToggleSwitch::SetValue(Bytes value) {
  CControl::SetValue(std::move(value));
  if (!value_.empty()) on_ = value_[0] != 0;
  NameHalves(HalfNames::OnOffCapitals);
}

void CToggleSwitch::NameHalves(HalfNames first) {
  if (label_mode_ == SwitchLabels::None) return;
  if (half_names_ == HalfNames::Unnamed) {
    half_names_ = label_mode_ == SwitchLabels::OnOff ? first : HalfNames::PwmDc;
  }
  if (half_names_ == HalfNames::PwmDc) {
    ChangeText(*labels_[0], u"PWM");
    ChangeText(*labels_[1], u"DC");
    return;
  }
  const bool capitals = half_names_ == HalfNames::OnOffCapitals;
  ChangeText(*labels_[0],
             TranslatedText(capitals ? WidgetText::SwitchOnCapitals : WidgetText::SwitchOn));
  ChangeText(*labels_[1],
             TranslatedText(capitals ? WidgetText::SwitchOffCapitals : WidgetText::SwitchOff));
}

std::optional<ImageReference> CToggleSwitch::PictureOf(VisualState state) const {
  const PicturePair& pair = pictures_[state];
  const Picture& picture = IsLeftHalfLit() ? pair.on : pair.off;
  if (state == VisualState::Normal) {
    const std::optional<Guid>& file = picture.file ? picture.file : pair.off.file;
    if (file) return ImageReference::File(*file);
  } else if (!pair.on.IsGiven() || !pair.off.IsGiven()) {
    return std::nullopt;
  } else if (pair.on.file && pair.off.file) {
    return ImageReference::File(*picture.file);
  }
  if (picture.image.id == 0) return std::nullopt;
  return picture.image;
}

void CToggleSwitch::UpdateVisualState() {
  const VisualState state = GetGreyableState();
  // A state without pictures of its own must still show the position.
  std::optional<ImageReference> picture = PictureOf(state);
  if (!picture && state == VisualState::HoveredFocused) picture = PictureOf(VisualState::Focused);
  if (!picture) picture = PictureOf(VisualState::Normal);
  if (picture) ShowImage(*picture_view_, *picture);
  for (CTextLabel* label : labels_) ChangeTextColor(*label->GetView(), style.text_color[state]);
}

void CToggleSwitch::OnClick(const PointerEvent& event) {
  const int middle = GetView()->GetWidth() / 2;
  if (IsLeftHalfLit() ? event.x > middle : event.x < middle) ActivateOnClick();
}

void CToggleSwitch::OnWidthChanged() {
  CWidget::OnWidthChanged();
  picture_view_->SetWidth(ContentView()->GetWidth());
  PlaceLabels();
}

void CToggleSwitch::OnHeightChanged() {
  CWidget::OnHeightChanged();
  picture_view_->SetHeight(ContentView()->GetHeight());
  PlaceLabels();
}

void CToggleSwitch::PlaceLabels() {
  const int half = picture_view_->GetWidth() / 2;
  for (CTextLabel* label : labels_) label->GetView()->SetSize(half, picture_view_->GetHeight());
  labels_[1]->GetView()->SetX(half);
}
