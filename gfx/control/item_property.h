// The layout properties that the front end hands to a widget.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "gfx/canvas/geometry.h"
#include "gfx/control/property_id.h"
#include "platform/base/bytes.h"
#include "platform/uefi/guid.h"

// A property is read by its stored size: a shorter value is widened with zeros.
class ItemProperty {
 public:
  static constexpr size_t kMaxSize = 16;

  // From a number, flag, enumerator, GUID or pointer: `{PropertyId::Width, 200}`.
  template <typename T>
    requires(std::is_trivially_copyable_v<T> && sizeof(T) <= kMaxSize &&
             !std::is_convertible_v<T, ByteView>)
  constexpr ItemProperty(PropertyId id, const T& value) : id(id), size_(sizeof(T)) {
    std::ranges::copy(std::bit_cast<std::array<uint8_t, sizeof(T)>>(value), bytes_.begin());
  }
  // From raw bytes, cut to kMaxSize.
  constexpr ItemProperty(PropertyId id, ByteView value)
      : id(id), size_(static_cast<uint8_t>(std::min(value.size(), kMaxSize))) {
    std::ranges::copy(value.first(size_), bytes_.begin());
  }

  template <typename T>
  constexpr T As() const {
    static_assert(sizeof(T) <= kMaxSize);
    std::array<uint8_t, sizeof(T)> raw{};
    std::copy_n(bytes_.begin(), raw.size(), raw.begin());
    return std::bit_cast<T>(raw);
  }
  constexpr int AsInt() const { return As<int32_t>(); }
  constexpr Color AsColor() const { return As<Color>(); }
  constexpr uint8_t AsByte() const { return bytes_[0]; }
  constexpr bool AsFlag() const { return bytes_[0] != 0; }
  constexpr uint16_t AsImageId() const { return As<uint16_t>(); }
  constexpr Guid AsGuid() const { return As<Guid>(); }
  constexpr ByteView AsBytes() const { return ByteView(bytes_.data(), size_); }

  PropertyId id;

 private:
  uint8_t size_;
  std::array<uint8_t, kMaxSize> bytes_{};
};

// Applied in order.
using PropertyList = std::vector<ItemProperty>;

// The last property with that id, or null.
const ItemProperty* FindProperty(const PropertyList& properties, PropertyId id);
