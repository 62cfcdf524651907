#include "gfx/control/control_style.h"

namespace {

using enum PropertyId;
// The properties that give one thing for each visual state.
using StateIds = PerVisualState<PropertyId>;

constexpr StateIds kTextColorIds{TextColor, FocusedTextColor, DisabledTextColor, HoveredTextColor,
                                 HoveredFocusedTextColor};
constexpr StateIds kBackgroundIds{Background, FocusedBackground, DisabledBackground,
                                  HoveredBackground, HoveredFocusedBackground};
constexpr StateIds kBorderIds{BorderColor, FocusedBorderColor, DisabledBorderColor,
                              HoveredBorderColor, HoveredFocusedBorderColor};
constexpr StateIds kFillIds{FillColor, FocusedFillColor, DisabledFillColor, HoveredFillColor,
                            HoveredFocusedFillColor};
constexpr StateIds kFaceFileIds{FaceFile, FocusedFaceFile, None, HoveredFaceFile,
                                HoveredFocusedFaceFile};
constexpr StateIds kFaceSetIds{FaceSet, FocusedFaceSet, None, HoveredFaceSet,
                               HoveredFocusedFaceSet};
constexpr StateIds kFaceImageIds{FaceImage, FocusedFaceImage, None, HoveredFaceImage,
                                 HoveredFocusedFaceImage};
constexpr StateIds kIconSetIds{IconSet, FocusedIconSet, DisabledIconSet, HoveredIconSet,
                               HoveredFocusedIconSet};
constexpr StateIds kIconImageIds{IconImage, FocusedIconImage, DisabledIconImage, HoveredIconImage,
                                 HoveredFocusedIconImage};

struct NumberProperty {
  PropertyId id;
  int ControlStyle::* field;
};

constexpr NumberProperty kNumbers[] = {
    {FontSize, &ControlStyle::font_size},
    {TextAlignment, &ControlStyle::text_alignment},
    {Orientation, &ControlStyle::orientation},
    {CrossAxisExtra, &ControlStyle::cross_axis_extra},
    {PaddingLeft, &ControlStyle::padding_left},
    {PaddingTop, &ControlStyle::padding_top},
    {HorizontalGap, &ControlStyle::horizontal_gap},
    {VerticalGap, &ControlStyle::vertical_gap},
    {ListStart, &ControlStyle::list_start},
    {ListGap, &ControlStyle::list_gap},
};

std::optional<VisualState> StateOf(const StateIds& ids, PropertyId id) {
  if (id == None) return std::nullopt;
  for (VisualState state : {VisualState::Normal, VisualState::Focused, VisualState::Disabled,
                            VisualState::Hovered, VisualState::HoveredFocused}) {
    if (ids[state] == id) return state;
  }
  return std::nullopt;
}

}  // namespace

void ControlStyle::Store(const ItemProperty& property) {
  const PropertyId id = property.id;
  if (auto state = StateOf(kTextColorIds, id)) text_color[*state] = property.AsColor();
  if (auto state = StateOf(kBackgroundIds, id)) background[*state] = property.AsColor();
  if (auto state = StateOf(kBorderIds, id)) border[*state] = property.AsColor();
  if (auto state = StateOf(kFillIds, id)) fill[*state] = property.AsColor();
  if (auto state = StateOf(kFaceFileIds, id)) face_file[*state] = property.AsGuid();
  if (auto state = StateOf(kFaceSetIds, id)) face_image[*state].guid = property.AsGuid();
  if (auto state = StateOf(kFaceImageIds, id)) face_image[*state].id = property.AsImageId();
  if (auto state = StateOf(kIconSetIds, id)) icon[*state].guid = property.AsGuid();
  if (auto state = StateOf(kIconImageIds, id)) icon[*state].id = property.AsImageId();
  if (id == SelectedTextColor) selected_text_color = property.AsColor();
  if (id == Font) font_guid = property.AsGuid();
  if (id == Text) text = ToVector(property.AsBytes());
  for (const NumberProperty& number : kNumbers) {
    if (id == number.id) this->*number.field = property.AsInt();
  }
}

std::optional<ImageReference> ControlStyle::Face(VisualState state) const {
  if (face_file[state]) return ImageReference::File(*face_file[state]);
  if (face_image[state].id != 0) return face_image[state];
  return std::nullopt;
}

std::optional<ImageReference> ControlStyle::FaceNamedBy(PropertyId id) const {
  if (auto state = StateOf(kFaceFileIds, id)) return Face(*state);
  std::optional<VisualState> state = StateOf(kFaceSetIds, id);
  if (!state) state = StateOf(kFaceImageIds, id);
  if (!state || face_image[*state].id == 0) return std::nullopt;
  return face_image[*state];
}
