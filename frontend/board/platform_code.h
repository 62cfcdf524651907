// Which generation of processor the board runs on.
#pragma once

#include <cstdint>

// Named after the kind of memory controller. Other codes may occur.
enum class PlatformCode : uint8_t { Unknown = 0, Dct = 1, SwappedUmc = 2, Umc = 3, LaterUmc = 4 };

// The extended CPUID leaf with the processor's signature and package type.
inline constexpr uint32_t kProcessorSignatureLeaf = 0x80000001;

PlatformCode ReadPlatformCode();
bool IsFamily17hModel8Cpu();
