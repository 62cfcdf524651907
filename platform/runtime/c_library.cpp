// The parts of a C library that depend on an operating system, for one thread, the "C" locale and
// no files. musl supplies the rest.

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "platform/base/debug.h"

namespace {

int error_number = 0;

}  // namespace

extern "C" {

int* __errno_location() noexcept {
  return &error_number;
}

// The name by which musl calls it.
int* ___errno_location() {
  return &error_number;
}

void abort() noexcept {
  Panic("abort");
}

void __assert_fail(const char* condition, const char*, unsigned, const char*) noexcept {
  Panic(condition);
}

// snprintf writes through a stream of its own, and can convert error numbers and wide characters.

int __lockfile(FILE*) {
  return 0;
}

void __unlockfile(FILE*) {}

char* strerror(int) noexcept {
  static char text[] = "error";
  return text;
}

int wctomb(char* out, wchar_t character) noexcept {
  if (!out) return 0;
  *out = static_cast<char>(character);
  return 1;
}

// Skia's mutexes come here only when they are contended, which on one thread is a deadlock.

int sem_init(void*, int, unsigned) {
  Panic("a lock was taken twice");
}
[[gnu::alias("sem_init")]] int sem_wait(void*);
[[gnu::alias("sem_init")]] int sem_post(void*);
[[gnu::alias("sem_init")]] int sem_destroy(void*);

}  // extern "C"

// Skia's diagnostics. Its host version writes to stderr.
void SkDebugf(const char* format, ...) {
  char text[256];
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(text, sizeof(text), format, arguments);
  va_end(arguments);
  ReportDebugText(text);
}
