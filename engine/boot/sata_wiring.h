// From a SATA controller's channel to the connector on the board, counted from 0.
#pragma once

#include <cstdint>

inline constexpr uint16_t kM2Port = 6;
inline constexpr uint16_t kUnknownPort = 255;

// One channel of the processor's controller leads to the M.2 slot when two board pins say so.
struct M2Wiring {
  uint64_t pin_register;
  uint32_t channel;
};

// All give kUnknownPort for a channel that no controller has.
uint16_t IdePort(uint64_t channel);
uint16_t ChipsetSataPort(uint32_t channel);
uint16_t ProcessorSataPort(const M2Wiring& wiring, uint32_t channel);
