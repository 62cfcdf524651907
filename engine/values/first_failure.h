// The outcome of a series of writes that goes on after an error.
#pragma once

#include "platform/uefi/types.h"

class FirstFailure {
 public:
  void Note(Status status) {
    if (IsError(status) && !IsError(first_)) first_ = status;
  }
  Status Result() const { return first_; }

 private:
  Status first_ = Status::Success;
};
