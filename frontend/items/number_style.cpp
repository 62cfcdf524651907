#include "frontend/items/number_style.h"

#include <algorithm>
#include <bit>

#include "engine/ifr/accessors.h"

namespace {

// Both by width: 1, 2, 4 and 8 bytes.
constexpr ValueType kSignedTypes[] = {ValueType::Int8, ValueType::Int16, ValueType::Int32,
                                      ValueType::Int64};
constexpr ValueType kUnsignedTypes[] = {ValueType::Uint8, ValueType::Uint16, ValueType::Uint32,
                                        ValueType::Uint64};

DisplayFlag DisplayOf(const ControlRecord& control) {
  if (!control.opcode.Is(ifr::Op::Numeric)) return DisplayFlag::UnsignedDecimal;
  const DisplayFlag display{GetNumericDisplay(control.opcode)};
  const bool known = display == DisplayFlag::SignedDecimal || display == DisplayFlag::Hexadecimal;
  return known ? display : DisplayFlag::UnsignedDecimal;
}

}  // namespace

NumberStyle NumberStyleOf(const ControlRecord& control) {
  const size_t width = std::clamp<size_t>(control.value_width, 1, sizeof(uint64_t));
  const size_t row = std::bit_width(width) - 1;
  const DisplayFlag display = DisplayOf(control);
  return {(display == DisplayFlag::SignedDecimal ? kSignedTypes : kUnsignedTypes)[row], display};
}
