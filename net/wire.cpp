#include "net/wire.h"

#include "platform/base/calendar.h"

uint32_t NET_GenerateId() {
  const efi::Time now = ReadClock().value_or(efi::Time{});
  const uint32_t fields = ~uint32_t{now.hour} << 24 | now.day << 16 | now.minute << 8 | now.second;
  return fields ^ (now.year << 7) ^ now.nanosecond;
}

void AppendBigU16(Bytes& out, size_t value) {
  AppendValue(out, __builtin_bswap16(static_cast<uint16_t>(value)));
}
