// The time base of the graphics runtime: the processor's time-stamp counter, calibrated once.
#pragma once

#include <cstdint>

// Ticks per second. The first call stalls for a millisecond.
uint64_t GetTscFrequency();
uint64_t GetTimeMs(uint64_t ticks);
uint64_t GetTimeNs(uint64_t ticks);
uint64_t NowMs();
