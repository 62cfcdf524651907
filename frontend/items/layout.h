// The tables that place and colour a page's items, on the design grid of 1024 x 768:
//
//   constexpr LayoutGroup kLayout[] = {
//       {Box::Title, {Position(225, 239), Width(600), FontSize(18), TextColor(kWhite)}},
//       {Box::Ok, {Style(kDialogButton), Position(520, 534)}},
//       {Box::Logo, {Bounds(19, 15, 67, 14), FacePicture(Art::Logo), {PropertyId::Alpha, 70}}},
//   };
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <variant>

#include "frontend/items/table_id.h"
#include "gfx/control/item_property.h"
#include "platform/protocols/image_resource.h"

struct PageItem;

// One property, or a few that belong together. Of two with the same id, the later one holds.
struct LayoutProperty {
  struct Pair {
    PropertyId first_id;
    PropertyId second_id;
    int first;
    int second;
  };
  struct SetPicture {
    PropertyId set_id;
    PropertyId image_id;
    uint16_t image;
  };
  struct Included {
    const LayoutProperty* first;
    size_t count;
  };
  // Bounds whose proportions the screen does not change.
  struct Proportional {
    Rect bounds;
  };
  using Content = std::variant<ItemProperty, Pair, Rect, SetPicture, Included, Proportional>;

  template <typename T>
  constexpr LayoutProperty(PropertyId id, const T& value) : content(ItemProperty(id, value)) {}
  constexpr explicit LayoutProperty(Content content) : content(content) {}

  Content content;
};

struct LayoutGroup {
  LayoutId id;
  std::initializer_list<LayoutProperty> properties;
};

using LayoutPropertyList = std::span<const LayoutGroup>;

// Gives each item of the tree the properties of its group, scaled to the screen, and has it
// refreshed. An item without a group keeps what it has, so a page may use several lists. Widgets
// take their properties when they are created.
void ApplyLayoutProperties(PageItem& root, LayoutPropertyList list);
PropertyList BuildItemProperties(std::span<const LayoutProperty> group);
// Adds to or changes an item's properties, for values that are known only at run time.
void SetItemProperty(PageItem& item, const LayoutProperty& property);

// The words of the tables. Any other property is written as {PropertyId::NavigationMode, 8}.

constexpr LayoutProperty X(int x) {
  return {PropertyId::X, x};
}
constexpr LayoutProperty Y(int y) {
  return {PropertyId::Y, y};
}
constexpr LayoutProperty Width(int width) {
  return {PropertyId::Width, width};
}
constexpr LayoutProperty Height(int height) {
  return {PropertyId::Height, height};
}
constexpr LayoutProperty Position(int x, int y) {
  return LayoutProperty(LayoutProperty::Pair{PropertyId::X, PropertyId::Y, x, y});
}
constexpr LayoutProperty Extent(int width, int height) {
  return LayoutProperty(LayoutProperty::Pair{PropertyId::Width, PropertyId::Height, width, height});
}
constexpr LayoutProperty Bounds(int x, int y, int width, int height) {
  return LayoutProperty(Rect::FromSize(x, y, width, height));
}
// For a picture that must not be stretched, such as a round button: on a screen of other
// proportions it is scaled by the smaller factor and centred on its place in the design.
constexpr LayoutProperty ProportionalBounds(int x, int y, int width, int height) {
  return LayoutProperty(LayoutProperty::Proportional{Rect::FromSize(x, y, width, height)});
}
constexpr LayoutProperty FullScreen() {
  return Bounds(0, 0, 1024, 768);
}

constexpr LayoutProperty FontSize(int pixels) {
  return {PropertyId::FontSize, pixels};
}
constexpr LayoutProperty FontFile(const Guid& file) {
  return {PropertyId::Font, file};
}
constexpr LayoutProperty TextColor(Color color) {
  return {PropertyId::TextColor, color};
}
constexpr LayoutProperty Background(Color color) {
  return {PropertyId::Background, color};
}
constexpr LayoutProperty On(PropertyId flag) {
  return {flag, 1};
}
constexpr LayoutProperty Off(PropertyId flag) {
  return {flag, 0};
}

// A picture of setup's image set, by a number or an enumerator of the page's own.
constexpr LayoutProperty SetPicture(PropertyId set_id, PropertyId image_id, auto image) {
  return LayoutProperty(LayoutProperty::SetPicture{set_id, image_id, static_cast<uint16_t>(image)});
}
constexpr LayoutProperty FacePicture(auto image) {
  return SetPicture(PropertyId::FaceSet, PropertyId::FaceImage, image);
}
constexpr LayoutProperty FocusedFacePicture(auto image) {
  return SetPicture(PropertyId::FocusedFaceSet, PropertyId::FocusedFaceImage, image);
}
constexpr LayoutProperty HoveredFacePicture(auto image) {
  return SetPicture(PropertyId::HoveredFaceSet, PropertyId::HoveredFaceImage, image);
}
constexpr LayoutProperty HoveredFocusedFacePicture(auto image) {
  return SetPicture(PropertyId::HoveredFocusedFaceSet, PropertyId::HoveredFocusedFaceImage, image);
}
constexpr LayoutProperty IconPicture(auto image) {
  return SetPicture(PropertyId::IconSet, PropertyId::IconImage, image);
}

// All the properties of a constant array, which several groups share.
constexpr LayoutProperty Style(std::span<const LayoutProperty> style) {
  return LayoutProperty(LayoutProperty::Included{style.data(), style.size()});
}
