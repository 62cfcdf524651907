// Stands in for Skia's header of this name. That one changes the layout of Skia's containers under
// AddressSanitizer, while the sanitized host tests link an archive that is built without it.
#pragma once

#include <cstddef>

inline void sk_asan_poison_memory_region(const volatile void*, size_t) {}
inline void sk_asan_unpoison_memory_region(const volatile void*, size_t) {}
inline int sk_asan_address_is_poisoned(const volatile void*) {
  return 0;
}
