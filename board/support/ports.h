// Port access to the emulator's own devices. Unlike platform/hardware it never consults the
// register model, so it works at any task priority.
#pragma once

#include "platform/base/bytes.h"

inline void PortRead(uint16_t port, MutableByteView bytes) {
  uint8_t* data = bytes.data();
  size_t count = bytes.size();
  asm volatile("rep insb" : "+D"(data), "+c"(count) : "d"(port) : "memory");
}

inline uint8_t PortRead8(uint16_t port) {
  uint8_t value = 0;
  PortRead(port, MutableBytesOf(value));
  return value;
}

// T is uint8_t, uint16_t or uint32_t. A write may start a device's access to memory.
template <typename T>
void PortWrite(uint16_t port, T value) {
  asm volatile("out %0, %1" : : "a"(value), "d"(port) : "memory");
}
