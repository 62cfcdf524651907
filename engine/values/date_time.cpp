#include "engine/values/date_time.h"

#include "engine/base/value_cache.h"
#include "platform/base/byte_reader.h"
#include "platform/base/firmware.h"

using ifr::Op;
using namespace ifr::date_time;

namespace {

bool IsDateOrTime(const ControlRecord& control) {
  return control.opcode.Is(Op::Date) || control.opcode.Is(Op::Time);
}

uint8_t StorageOf(const ControlRecord& control) {
  if (!control.opcode) return kClock;
  const uint8_t storage = control.opcode.U8(kFlags) & kStorageMask;
  const bool has_var_store = control.opcode.U16(ifr::question::kVarStoreId) != 0;
  return storage == kVariable && !has_var_store ? kClock : storage;
}

uint8_t InRange(uint8_t wanted, uint8_t current, uint8_t fallback, uint8_t maximum) {
  if (wanted <= maximum) return wanted;
  return current <= maximum ? current : fallback;
}

}  // namespace

bool IsClockQuestion(const ControlRecord& control) {
  return (IsDateOrTime(control) || !control.opcode) && StorageOf(control) == kClock;
}

bool IsTimerBacked(const ControlRecord& control) {
  return IsDateOrTime(control) && (StorageOf(control) == kClock || StorageOf(control) == kWakeUp);
}

Status GetDateTimeValue(const ControlRecord& control, efi::Time& time) {
  const uint8_t storage = StorageOf(control);
  if (storage == kClock) return RuntimeServices().GetTime(&time, nullptr);
  if (storage == kWakeUp) {
    bool enabled = false;
    bool pending = false;
    return RuntimeServices().GetWakeupTime(&enabled, &pending, &time);
  }
  if (storage != kVariable) return Status::Unsupported;

  const auto value = GetControlValue(control);
  if (!value) return Status::InvalidParameter;
  ByteReader in(*value);
  if (control.opcode.Is(Op::Date)) {
    time.year = in.U16();
    time.month = in.U8();
    time.day = in.U8();
  } else {
    time.hour = in.U8();
    time.minute = in.U8();
    time.second = in.U8();
  }
  return Status::Success;
}

Status SetDateTimeValue(const ControlRecord& control, const efi::Time& time) {
  const uint8_t storage = StorageOf(control);
  if (storage == kClock) return RuntimeServices().SetTime(&time);
  if (storage == kWakeUp) return RuntimeServices().SetWakeupTime(true, &time);
  if (storage != kVariable) return Status::Unsupported;

  efi::Time current;
  GetDateTimeValue(control, current);
  Bytes value;
  if (control.opcode.Is(Op::Date)) {
    AppendValue(value, time.year);
    value.push_back(InRange(time.month, current.month, 1, 12));
    value.push_back(InRange(time.day, current.day, 1, 31));
  } else {
    value = {InRange(time.hour, current.hour, 0, 23), InRange(time.minute, current.minute, 0, 59),
             InRange(time.second, current.second, 0, 59)};
  }
  return SetControlValue(control, value);
}
