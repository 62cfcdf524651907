#include "board/support/option_list.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/base/variables.h"

namespace {

constexpr size_t kDigits = 4;

}  // namespace

std::vector<uint16_t> OptionNumbers(std::u16string_view kind) {
  std::vector<uint16_t> numbers;
  for (const auto& [name, vendor] : ListVariables()) {
    if (vendor != efi::kGlobalVariableGuid) continue;
    if (!name.starts_with(kind) || name.size() != kind.size() + kDigits) continue;
    if (const auto number = ParseUnsigned(name.substr(kind.size()), 16)) numbers.push_back(*number);
  }
  return numbers;
}

std::vector<OptionList::Entry> OptionList::Entries() const {
  std::vector<Entry> entries;
  for (const uint16_t number : OptionNumbers(kind_)) {
    const auto bytes = ReadVariableCopy(OptionName(number), efi::kGlobalVariableGuid);
    if (!bytes) continue;
    if (auto option = ParseLoadOption(*bytes)) entries.push_back({number, std::move(*option)});
  }
  return entries;
}

Status OptionList::Append(std::u16string_view description, const DevicePath& path) const {
  // Number 0 is left to OVMF, which on every boot writes its menu under the lowest unlisted one.
  uint16_t number = 1;
  while (ReadVariableCopy(OptionName(number), efi::kGlobalVariableGuid)) ++number;

  const LoadOption option{
      .attributes = LoadOption::kActive, .description = std::u16string(description), .path = path};
  const Status status = WriteVariable(OptionName(number), efi::kGlobalVariableGuid,
                                      efi::kVariableNvBsRt, SerializeLoadOption(option));
  if (IsError(status)) return status;
  std::vector<uint16_t> order = ReadOrder();
  std::erase(order, number);
  order.push_back(number);
  return WriteOrder(order);
}

void OptionList::Remove(uint16_t number) const {
  std::vector<uint16_t> order = ReadOrder();
  if (std::erase(order, number) != 0) WriteOrder(order);
  DeleteVariable(OptionName(number), efi::kGlobalVariableGuid);
}

std::u16string OptionList::OptionName(uint16_t number) const {
  return Format(u"%s%04X", kind_, number);
}

std::vector<uint16_t> OptionList::ReadOrder() const {
  const auto order = ReadVariableCopy(Format(u"%sOrder", kind_), efi::kGlobalVariableGuid);
  return ToElements<uint16_t>(order.value_or(Bytes()));
}

Status OptionList::WriteOrder(const std::vector<uint16_t>& order) const {
  return WriteVariable(Format(u"%sOrder", kind_), efi::kGlobalVariableGuid, efi::kVariableNvBsRt,
                       ElementBytes(order));
}
