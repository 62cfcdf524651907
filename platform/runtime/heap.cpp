// The C and C++ heaps, on the boot-services pool.

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/base/debug.h"
#include "platform/base/firmware.h"

namespace {

// The pool aligns to 8 bytes and vector code needs 16, so a block starts a little way into its
// pool buffer. This record lies just before it.
struct BlockHeader {
  void* pool_buffer;
  size_t size;
};

BlockHeader& HeaderOf(void* block) {
  return static_cast<BlockHeader*>(block)[-1];
}

void* Allocate(size_t size, size_t alignment) {
  size_t padded = 0;
  if (__builtin_add_overflow(size, sizeof(BlockHeader) + alignment, &padded)) return nullptr;
  void* buffer = nullptr;
  if (IsError(BootServices().AllocatePool(efi::MemoryType::BootServicesData, padded, &buffer))) {
    return nullptr;
  }
  void* block = __builtin_align_up(static_cast<char*>(buffer) + sizeof(BlockHeader), alignment);
  HeaderOf(block) = {buffer, size};
  return block;
}

void* AllocateOrStop(size_t size, size_t alignment) {
  void* block = Allocate(size, alignment);
  if (!block) Panic("out of memory");
  return block;
}

}  // namespace

void* malloc(size_t size) noexcept {
  return Allocate(size, alignof(std::max_align_t));
}

void* calloc(size_t count, size_t element_size) noexcept {
  size_t size = 0;
  if (__builtin_mul_overflow(count, element_size, &size)) return nullptr;
  void* block = malloc(size);
  return block ? std::memset(block, 0, size) : nullptr;
}

void* realloc(void* block, size_t size) noexcept {
  void* moved = malloc(size);
  if (moved && block) {
    std::memcpy(moved, block, std::min(size, HeaderOf(block).size));
    free(block);
  }
  return moved;
}

void free(void* block) noexcept {
  if (block) BootServices().FreePool(HeaderOf(block).pool_buffer);
}

size_t malloc_usable_size(void* block) noexcept {
  return block ? HeaderOf(block).size : 0;
}

const std::nothrow_t std::nothrow{};

// clang-format off
void* operator new(size_t size) { return AllocateOrStop(size, alignof(std::max_align_t)); }
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, std::align_val_t to) { return AllocateOrStop(size, size_t(to)); }
void* operator new[](size_t size, std::align_val_t to) { return operator new(size, to); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return malloc(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return malloc(size); }

void operator delete(void* block) noexcept { free(block); }
void operator delete[](void* block) noexcept { free(block); }
void operator delete(void* block, size_t) noexcept { free(block); }
void operator delete[](void* block, size_t) noexcept { free(block); }
void operator delete(void* block, std::align_val_t) noexcept { free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { free(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { free(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { free(block); }
// clang-format on
