// The board pins that tell whether a SATA channel of the processor leads to the M.2 socket.
#pragma once

#include <cstdint>

// A byte each. Which of the first two counts depends on where the processor has its controller.
inline constexpr uint64_t kIntegratedSataPin = 0xFED81676;
inline constexpr uint64_t kBridgedSataPin = 0xFED8161A;
inline constexpr uint64_t kM2PresentPin = 0xFED816D2;
inline constexpr uint8_t kPinLevelBits = 0x81;
