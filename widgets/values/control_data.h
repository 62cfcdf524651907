// The ranges and option lists that go with a widget's value. The widget owns them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gfx/control/control.h"
#include "widgets/values/setup_value.h"

enum class DataKind : uint32_t {
  None = 0,
  DialogField = 111,  // marks an item whose range the front end knows; no record has this kind
  LengthRange = 201,
  OptionList = 202,
  OptionEntry = 203,
  SignedRange8 = 204,
  SignedRange16 = 205,
  SignedRange32 = 206,
  SignedRange64 = 207,
  UnsignedRange8 = 208,
  UnsignedRange16 = 209,
  UnsignedRange32 = 210,
  UnsignedRange64 = 211,
  NoData = 212,
};

// The kind of the range of a numeric type; None for any other type.
DataKind NumericRangeKind(ValueType type);

// All control data derives from this, and so tells its own kind.
struct ControlDataRecord : ControlData {
  explicit ControlDataRecord(DataKind kind) : kind(kind) {}

  DataKind kind;
};

// The characters that a string or a password may have.
struct LengthRange : ControlDataRecord {
  LengthRange(uint16_t minimum, uint16_t maximum)
      : ControlDataRecord(DataKind::LengthRange), minimum(minimum), maximum(maximum) {}

  static constexpr bool Has(DataKind kind) { return kind == DataKind::LengthRange; }

  uint16_t minimum;
  uint16_t maximum;
};

struct OptionEntry {
  std::optional<std::u16string> text;
  ValueType value_type = ValueType::String;
};

struct OptionList : ControlDataRecord {
  OptionList() : ControlDataRecord(DataKind::OptionList) {}
  explicit OptionList(std::vector<std::u16string> texts);

  static constexpr bool Has(DataKind kind) { return kind == DataKind::OptionList; }

  std::vector<OptionEntry> options;
  // Shown by a combo box in place of the selected option's text.
  std::optional<std::u16string> override_text;
};

struct NumericRange : ControlDataRecord {
  // Only the bytes that `type` has count, so the numbers may come straight from an opcode.
  NumericRange(ValueType type, uint64_t minimum, uint64_t maximum, uint64_t step,
               DisplayFlag display);

  static constexpr bool Has(DataKind kind) {
    return kind >= DataKind::SignedRange8 && kind <= DataKind::UnsignedRange64;
  }

  // These take and give numbers as ReadNumericValue widens them.
  bool Contains(uint64_t number) const;
  // The number itself when the step would leave the range.
  uint64_t StepUp(uint64_t number) const;
  uint64_t StepDown(uint64_t number) const;
  // Moves a number of the range down to the minimum plus a multiple of the step.
  uint64_t RoundDownToStep(uint64_t number) const;
  bool Less(uint64_t a, uint64_t b) const;

  uint64_t minimum;
  uint64_t maximum;
  uint64_t step;
  DisplayFlag display;
};

// The data when it is a `Record`, else null.
template <typename Record>
const Record* DataOf(const ControlData* data) {
  const auto* record = static_cast<const ControlDataRecord*>(data);
  return record && Record::Has(record->kind) ? static_cast<const Record*>(record) : nullptr;
}

// The control's data when it is a `Record`, else null.
template <typename Record>
const Record* ControlDataOf(const CControl& control) {
  return DataOf<Record>(control.GetControlData());
}
