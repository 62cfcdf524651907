#include "platform/hardware/hardware.h"

#include "platform/base/protocols.h"

namespace {

uint64_t In(uint16_t port, size_t width) {
  uint32_t value = 0;
  switch (width) {
    case 1:
      asm volatile("inb %w1, %b0" : "+a"(value) : "Nd"(port));
      break;
    case 2:
      asm volatile("inw %w1, %w0" : "+a"(value) : "Nd"(port));
      break;
    default:
      asm volatile("inl %w1, %0" : "=a"(value) : "Nd"(port));
  }
  return value;
}

void Out(uint16_t port, size_t width, uint32_t value) {
  switch (width) {
    case 1:
      asm volatile("outb %b0, %w1" : : "a"(value), "Nd"(port));
      break;
    case 2:
      asm volatile("outw %w0, %w1" : : "a"(value), "Nd"(port));
      break;
    default:
      asm volatile("outl %0, %w1" : : "a"(value), "Nd"(port));
  }
}

uint64_t Load(uint64_t address, size_t width) {
  switch (width) {
    case 1:
      return *reinterpret_cast<volatile uint8_t*>(address);
    case 2:
      return *reinterpret_cast<volatile uint16_t*>(address);
    case 4:
      return *reinterpret_cast<volatile uint32_t*>(address);
    default:
      return *reinterpret_cast<volatile uint64_t*>(address);
  }
}

void Store(uint64_t address, size_t width, uint64_t value) {
  switch (width) {
    case 1:
      *reinterpret_cast<volatile uint8_t*>(address) = static_cast<uint8_t>(value);
      break;
    case 2:
      *reinterpret_cast<volatile uint16_t*>(address) = static_cast<uint16_t>(value);
      break;
    case 4:
      *reinterpret_cast<volatile uint32_t*>(address) = static_cast<uint32_t>(value);
      break;
    default:
      *reinterpret_cast<volatile uint64_t*>(address) = value;
  }
}

uint64_t Rdmsr(uint32_t index) {
  uint32_t low = 0;
  uint32_t high = 0;
  asm volatile("rdmsr" : "=a"(low), "=d"(high) : "c"(index));
  return uint64_t{high} << 32 | low;
}

void Wrmsr(uint32_t index, uint64_t value) {
  const auto low = static_cast<uint32_t>(value);
  const auto high = static_cast<uint32_t>(value >> 32);
  asm volatile("wrmsr" : : "a"(low), "d"(high), "c"(index));
}

}  // namespace

uint64_t ReadRegister(RegisterSpace space, uint64_t address, size_t width) {
  const auto* model = LocateProtocol<RegisterModelProtocol>();
  uint64_t value = 0;
  if (model && model->Read(space, address, width, &value)) return value;
  if (space == RegisterSpace::Port) return In(static_cast<uint16_t>(address), width);
  if (space == RegisterSpace::Msr) return Rdmsr(static_cast<uint32_t>(address));
  return Load(address, width);
}

void WriteRegister(RegisterSpace space, uint64_t address, size_t width, uint64_t value) {
  const auto* model = LocateProtocol<RegisterModelProtocol>();
  if (model && model->Write(space, address, width, value)) return;
  if (space == RegisterSpace::Port) {
    Out(static_cast<uint16_t>(address), width, static_cast<uint32_t>(value));
  } else if (space == RegisterSpace::Msr) {
    Wrmsr(static_cast<uint32_t>(address), value);
  } else {
    Store(address, width, value);
  }
}

CpuidResult Cpuid(uint32_t leaf) {
  const auto* model = LocateProtocol<RegisterModelProtocol>();
  CpuidResult result;
  if (model && model->Cpuid(leaf, &result)) return result;
  asm volatile("cpuid"
               : "=a"(result.eax), "=b"(result.ebx), "=c"(result.ecx), "=d"(result.edx)
               : "a"(leaf), "c"(0));
  return result;
}

uint64_t ReadCycleCounter() {
  return __builtin_ia32_rdtsc();
}
