// The hardware seam on the host: registers that hold what was last written, and a cycle counter
// that follows the simulated time.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/hardware/hardware.h"

struct FakeHardware {
  static constexpr uint64_t kCyclesPerSecond = 3'000'000'000;

  struct Access {
    RegisterSpace space;
    uint64_t address;
    size_t width;
    uint64_t value;

    friend bool operator==(const Access&, const Access&) = default;
  };

  // Ports and memory are bytes, so accesses of different widths overlap. All start at zero.
  void Set(RegisterSpace space, uint64_t address, size_t width, uint64_t value);
  uint64_t Get(RegisterSpace space, uint64_t address, size_t width) const;

  std::vector<Access> writes;
  std::map<uint32_t, CpuidResult> cpuid;
  // A result from it replaces the stored value.
  std::function<std::optional<uint64_t>(RegisterSpace space, uint64_t address)> on_read;
  std::function<void(const Access& write)> on_write;

 private:
  std::map<std::pair<RegisterSpace, uint64_t>, uint8_t> bytes_;
};
