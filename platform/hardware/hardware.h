// The only way to ports, memory-mapped registers, model-specific registers, CPUID and the cycle
// counter. The firmware build executes the instructions; host programs link a fake in their place.
#pragma once

#include <cstdint>

#include "platform/protocols/register_model.h"

// `width` is 1, 2, 4 or 8 bytes.
uint64_t ReadRegister(RegisterSpace space, uint64_t address, size_t width);
void WriteRegister(RegisterSpace space, uint64_t address, size_t width, uint64_t value);
CpuidResult Cpuid(uint32_t leaf);
uint64_t ReadCycleCounter();

template <typename T>
T ReadPort(uint16_t port) {
  return static_cast<T>(ReadRegister(RegisterSpace::Port, port, sizeof(T)));
}

template <typename T>
void WritePort(uint16_t port, T value) {
  WriteRegister(RegisterSpace::Port, port, sizeof(T), value);
}

template <typename T>
T ReadMmio(uint64_t address) {
  return static_cast<T>(ReadRegister(RegisterSpace::Memory, address, sizeof(T)));
}

template <typename T>
void WriteMmio(uint64_t address, T value) {
  WriteRegister(RegisterSpace::Memory, address, sizeof(T), value);
}

inline uint64_t ReadMsr(uint32_t index) {
  return ReadRegister(RegisterSpace::Msr, index, sizeof(uint64_t));
}

inline void WriteMsr(uint32_t index, uint64_t value) {
  WriteRegister(RegisterSpace::Msr, index, sizeof(uint64_t), value);
}

// The address of a register in the chipset's PCI Express configuration window.
constexpr uint64_t PciExpressAddress(uint32_t bus, uint32_t device, uint32_t function,
                                     uint32_t offset) {
  constexpr uint64_t kWindow = 0xF8000000;
  return kWindow + (uint64_t{bus} << 20) + (uint64_t{device} << 15) + (uint64_t{function} << 12) +
         offset;
}
