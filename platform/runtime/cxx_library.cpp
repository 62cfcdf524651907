// What compiled C++ and the headers of libstdc++ expect of a run-time library. Whatever would
// throw stops the machine.

#include <sys/single_threaded.h>

#include <algorithm>

#include "platform/base/debug.h"

char __libc_single_threaded = 1;

extern "C" {

void* __dso_handle = nullptr;

int __cxa_atexit(void (*)(void*), void*, void*) {
  return 0;
}

void __cxa_pure_virtual() {
  Panic("pure virtual call");
}

}  // extern "C"

namespace std {

// clang-format off
void terminate() noexcept { Panic("terminate"); }
void __throw_bad_alloc() { Panic("out of memory"); }
void __throw_bad_array_new_length() { Panic("array too long"); }
void __throw_bad_function_call() { Panic("call of an empty function"); }
void __throw_length_error(const char* what) { Panic(what); }
void __throw_logic_error(const char* what) { Panic(what); }
void __throw_out_of_range(const char* what) { Panic(what); }
void __throw_out_of_range_fmt(const char* what, ...) { Panic(what); }
// clang-format on

}  // namespace std
