#include "gfx/control/item_property.h"

const ItemProperty* FindProperty(const PropertyList& properties, PropertyId id) {
  const auto found =
      std::ranges::find(properties.rbegin(), properties.rend(), id, &ItemProperty::id);
  return found == properties.rend() ? nullptr : &*found;
}
