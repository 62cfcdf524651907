// The numbers by which a page's tables name its items and layout groups.
#pragma once

#include <cstdint>
#include <type_traits>

// Each page lists its ids in an enumeration of its own, which converts to this. 0 means none.
template <typename Tag>
class TableId {
 public:
  constexpr TableId() = default;
  template <typename Enum>
    requires std::is_enum_v<Enum>
  constexpr TableId(Enum id) : value_(static_cast<uint32_t>(id)) {}

  constexpr explicit operator bool() const { return value_ != 0; }
  friend constexpr bool operator==(TableId a, TableId b) { return a.value_ == b.value_; }

 private:
  uint32_t value_ = 0;
};

using ItemCode = TableId<struct ItemCodeTag>;
using LayoutId = TableId<struct LayoutIdTag>;
