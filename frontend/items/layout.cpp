#include "frontend/items/layout.h"

#include <algorithm>

#include "frontend/items/page_item.h"
#include "gfx/canvas/screen_scale.h"

namespace {

constexpr PropertyId kHorizontalLengths[] = {
    PropertyId::X,
    PropertyId::Width,
    PropertyId::MarginX,
    PropertyId::TextX,
    PropertyId::TextRightInset,
    PropertyId::IconSize,
    PropertyId::TextWidth,
    PropertyId::OriginX,
    PropertyId::TitleX,
    PropertyId::ButtonWidth,
    PropertyId::FieldWidth,
    PropertyId::LeftTabStop,
    PropertyId::RightTabStop,
};

// Text grows with the height of the screen.
constexpr PropertyId kVerticalLengths[] = {
    PropertyId::Y,        PropertyId::Height,       PropertyId::MarginY,
    PropertyId::FontSize, PropertyId::OriginY,      PropertyId::FixedHeight,
    PropertyId::TitleY,   PropertyId::ButtonHeight, PropertyId::FieldHeight,
};

ItemProperty Scaled(const ItemProperty& property) {
  const auto listed = [&](std::span<const PropertyId> ids) {
    return std::ranges::find(ids, property.id) != ids.end();
  };
  if (listed(kHorizontalLengths)) return {property.id, ScaleX(property.AsInt())};
  if (listed(kVerticalLengths)) return {property.id, ScaleY(property.AsInt())};
  return property;
}

// Adds each form of a layout property to an item's list.
struct PropertyWriter {
  void operator()(const ItemProperty& property) const { Put(Scaled(property)); }
  void operator()(const LayoutProperty::Pair& pair) const {
    (*this)(ItemProperty(pair.first_id, pair.first));
    (*this)(ItemProperty(pair.second_id, pair.second));
  }
  void operator()(const Rect& bounds) const {
    Write(Position(bounds.left, bounds.top));
    Write(Extent(bounds.Width(), bounds.Height()));
  }
  void operator()(const LayoutProperty::SetPicture& picture) const {
    (*this)(ItemProperty(picture.set_id, kSetupImageSet));
    (*this)(ItemProperty(picture.image_id, picture.image));
  }
  void operator()(const LayoutProperty::Included& style) const {
    for (const LayoutProperty& property : std::span(style.first, style.count)) Write(property);
  }
  void operator()(const LayoutProperty::Proportional& box) const {
    const Rect& design = box.bounds;
    const float scale = std::min(HorizontalScale(), VerticalScale());
    const int width = static_cast<int>(static_cast<float>(design.Width()) * scale);
    const int height = static_cast<int>(static_cast<float>(design.Height()) * scale);
    Put({PropertyId::X, ScaleX(design.left) + (ScaleX(design.Width()) - width) / 2});
    Put({PropertyId::Y, ScaleY(design.top) + (ScaleY(design.Height()) - height) / 2});
    Put({PropertyId::Width, width});
    Put({PropertyId::Height, height});
  }

  // A property in screen pixels.
  void Put(const ItemProperty& property) const {
    const auto same = std::ranges::find(properties, property.id, &ItemProperty::id);
    if (same != properties.end()) {
      *same = property;
    } else {
      properties.push_back(property);
    }
  }

  void Write(const LayoutProperty& property) const { std::visit(*this, property.content); }

  PropertyList& properties;
};

}  // namespace

PropertyList BuildItemProperties(std::span<const LayoutProperty> group) {
  PropertyList properties;
  PropertyWriter{properties}.Write(Style(group));
  return properties;
}

void SetItemProperty(PageItem& item, const LayoutProperty& property) {
  PropertyWriter{item.properties}.Write(property);
}

void ApplyLayoutProperties(PageItem& root, LayoutPropertyList list) {
  ForEachItem(root, [&](PageItem& item) {
    item.Raise(Dirty::Full);
    const auto group = std::ranges::find(list, item.layout, &LayoutGroup::id);
    if (group != list.end()) item.properties = BuildItemProperties(group->properties);
  });
}
