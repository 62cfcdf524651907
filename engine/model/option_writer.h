// Writes the 16-bit options that replace those of a copy of a question.
#pragma once

#include <cstdint>

#include "engine/base/records.h"
#include "engine/model/control_copies.h"
#include "platform/base/bytes.h"

class OptionWriter {
 public:
  void Add(uint16_t token, uint16_t value, bool is_default = false) {
    constexpr auto kType = static_cast<uint8_t>(ifr::Type::Uint16);
    constexpr uint8_t kLength = ifr::option::kValue + sizeof(value);
    opcodes_.insert(opcodes_.end(), {static_cast<uint8_t>(ifr::Op::OneOfOption), kLength});
    AppendValue(opcodes_, token);
    // The low bits of the flags repeat the type.
    opcodes_.push_back(is_default ? kType | ifr::option::kDefault : kType);
    opcodes_.push_back(kType);
    AppendValue(opcodes_, value);
  }

  void Finish(ControlRecord& copy) const { ReplaceQuestionScope(copy, opcodes_); }

 private:
  Bytes opcodes_;
};
