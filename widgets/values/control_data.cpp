#include "widgets/values/control_data.h"

#include <bit>
#include <utility>

DataKind NumericRangeKind(ValueType type) {
  if (!IsNumericType(type)) return DataKind::None;
  const DataKind narrowest = IsSignedType(type) ? DataKind::SignedRange8 : DataKind::UnsignedRange8;
  return DataKind{static_cast<uint32_t>(narrowest) + std::countr_zero(NumericWidth(type))};
}

OptionList::OptionList(std::vector<std::u16string> texts) : OptionList() {
  for (std::u16string& text : texts) options.push_back({std::move(text)});
}

NumericRange::NumericRange(ValueType type, uint64_t minimum, uint64_t maximum, uint64_t step,
                           DisplayFlag display)
    : ControlDataRecord(NumericRangeKind(type)),
      minimum(WidenNumber(minimum, type)),
      maximum(WidenNumber(maximum, type)),
      step(LoadUnsigned(BytesOf(step).first(NumericWidth(type)))),
      display(display) {}

bool NumericRange::Less(uint64_t a, uint64_t b) const {
  const bool is_signed = kind <= DataKind::SignedRange64;
  return is_signed ? static_cast<int64_t>(a) < static_cast<int64_t>(b) : a < b;
}

bool NumericRange::Contains(uint64_t number) const {
  return !Less(number, minimum) && !Less(maximum, number);
}

uint64_t NumericRange::StepUp(uint64_t number) const {
  return Less(number, maximum) && maximum - number >= step ? number + step : number;
}

uint64_t NumericRange::StepDown(uint64_t number) const {
  return Less(minimum, number) && number - minimum >= step ? number - step : number;
}

uint64_t NumericRange::RoundDownToStep(uint64_t number) const {
  return step == 0 ? number : number - (number - minimum) % step;
}
