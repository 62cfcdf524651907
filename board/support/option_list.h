// The Boot#### or Driver#### variables together with the variable that orders them.
#pragma once

#include "platform/base/load_option.h"

class OptionList {
 public:
  struct Entry {
    uint16_t number;
    LoadOption option;
  };

  static OptionList Boot() { return OptionList(u"Boot"); }
  static OptionList Drivers() { return OptionList(u"Driver"); }

  // Every well-formed option, listed in the order or not.
  std::vector<Entry> Entries() const;

  // Stores an active option under an unused number, as the last of the order.
  Status Append(std::u16string_view description, const DevicePath& path) const;
  void Remove(uint16_t number) const;

 private:
  explicit OptionList(std::u16string_view kind) : kind_(kind) {}

  std::u16string OptionName(uint16_t number) const;
  std::vector<uint16_t> ReadOrder() const;
  Status WriteOrder(const std::vector<uint16_t>& order) const;

  std::u16string_view kind_;
};

// The #### of every global variable named `kind`####.
std::vector<uint16_t> OptionNumbers(std::u16string_view kind);
