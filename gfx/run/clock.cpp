#include "gfx/run/clock.h"

#include <algorithm>
#include <bit>

#include "platform/base/firmware.h"
#include "platform/hardware/hardware.h"

namespace {

constexpr uint64_t kMillisecondsPerSecond = 1'000;
constexpr uint64_t kNanosecondsPerSecond = 1'000'000'000;

// An interruption can only lengthen a stall, and would leave every timer and animation slow for the
// rest of the boot. So the shortest of a few counts.
uint64_t MeasureFrequency() {
  constexpr size_t kMillisecondInMicroseconds = 1000;
  constexpr int kSamples = 5;
  uint64_t shortest = UINT64_MAX;
  for (int i = 0; i < kSamples; ++i) {
    const uint64_t start = ReadCycleCounter();
    BootServices().Stall(kMillisecondInMicroseconds);
    shortest = std::min(shortest, ReadCycleCounter() - start);
  }
  return std::max<uint64_t>(shortest, 1) * kMillisecondsPerSecond;
}

uint64_t ConvertTicks(uint64_t ticks, uint64_t units_per_second) {
  // A remainder of this many bits can still be multiplied by a thousand million.
  constexpr int kSafeBits = 34;
  const uint64_t frequency = GetTscFrequency();
  const uint64_t remainder = ticks % frequency;
  const int shift = std::max(0, static_cast<int>(std::bit_width(remainder)) - kSafeBits);
  return ticks / frequency * units_per_second +
         (remainder >> shift) * units_per_second / (frequency >> shift);
}

}  // namespace

uint64_t GetTscFrequency() {
  static const uint64_t frequency = MeasureFrequency();
  return frequency;
}

uint64_t GetTimeMs(uint64_t ticks) {
  return ConvertTicks(ticks, kMillisecondsPerSecond);
}

uint64_t GetTimeNs(uint64_t ticks) {
  return ConvertTicks(ticks, kNanosecondsPerSecond);
}

uint64_t NowMs() {
  // Calibrate first, or its stall would fall after the reading.
  GetTscFrequency();
  return GetTimeMs(ReadCycleCounter());
}
