// The colours, pictures and measures that the layout properties give a control. A colour of 0
// means that none was given.
#pragma once

#include <array>
#include <optional>

#include "gfx/control/item_property.h"
#include "gfx/images/image_reference.h"

enum class VisualState { Normal, Focused, Disabled, Hovered, HoveredFocused };

template <typename T>
struct PerVisualState {
  T normal{};
  T focused{};
  T disabled{};
  T hovered{};
  T hovered_focused{};

  constexpr T& operator[](VisualState state) { return this->*Member(state); }
  constexpr const T& operator[](VisualState state) const { return this->*Member(state); }

 private:
  static constexpr T PerVisualState::* Member(VisualState state) {
    constexpr std::array kMembers{&PerVisualState::normal, &PerVisualState::focused,
                                  &PerVisualState::disabled, &PerVisualState::hovered,
                                  &PerVisualState::hovered_focused};
    return kMembers[static_cast<size_t>(state)];
  }
};

struct ControlStyle {
  // Stores the property when it is one of the style's.
  void Store(const ItemProperty& property);
  // The face picture of a state: its file when it has one, else its image when the id is not 0.
  std::optional<ImageReference> Face(VisualState state) const;
  // The face picture of which that property is a part, once it is complete.
  std::optional<ImageReference> FaceNamedBy(PropertyId id) const;

  PerVisualState<Color> text_color{.normal = 0xFF404040};
  Color selected_text_color = 0;
  PerVisualState<Color> background;
  PerVisualState<Color> border{.normal = kWhite, .focused = 0xFFF2B700, .hovered = 0xFFF2B700};
  PerVisualState<Color> fill{
      .normal = 0x33FFFFFF, .focused = 0x33FFFFFF, .disabled = 0x0CFFFFFF, .hovered = 0x33FFFFFF};

  // In both, id 0 means none.
  PerVisualState<ImageReference> face_image;
  PerVisualState<ImageReference> icon;

  // These three last only until the next ApplyProperties.
  PerVisualState<std::optional<Guid>> face_file;
  std::optional<Guid> font_guid;
  Bytes text;

  int font_size = 0;
  int text_alignment = 0;

  // For containers, in pixels of the design grid.
  int orientation = -1;
  int cross_axis_extra = 0;
  int padding_left = 0;
  int padding_top = 0;
  int horizontal_gap = 0;
  int vertical_gap = 0;
  int list_start = 0;
  int list_gap = 0;
};
