#include "engine/startup/cmos_flag.h"

#include "platform/hardware/hardware.h"

void ClearExtendedCmosFlag() {
  constexpr uint16_t kIndexPort = 0x72;
  constexpr uint16_t kDataPort = 0x73;
  constexpr uint8_t kFlagRegister = 0x84;
  constexpr uint8_t kFlag = 0x02;
  WritePort(kIndexPort, kFlagRegister);
  WritePort<uint8_t>(kDataPort, ReadPort<uint8_t>(kDataPort) & ~kFlag);
}
