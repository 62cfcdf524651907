#include "tests/fakes/fake_pool.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "tests/fakes/fake_firmware.h"

namespace {

// Never destroyed, since static objects free their buffers at exit.
std::unordered_map<void*, size_t>& Live() {
  static auto* live = new std::unordered_map<void*, size_t>;
  return *live;
}

Status Track(void* memory, size_t size, void** buffer) {
  // The real pool does not clear what it hands out.
  std::memset(memory, 0xAF, size);
  Live()[memory] = size;
  *buffer = memory;
  return Status::Success;
}

Status EFIAPI AllocatePool(efi::MemoryType, size_t size, void** buffer) {
  if (size > Firmware().pool.largest_allocation) return Status::OutOfResources;
  return Track(std::malloc(size), size, buffer);
}

Status EFIAPI FreePool(void* buffer) {
  if (Live().erase(buffer) == 0) {
    std::fprintf(stderr, "FreePool of %p, which is no live pool buffer\n", buffer);
    std::abort();
  }
  std::free(buffer);
  return Status::Success;
}

Status EFIAPI AllocatePages(efi::AllocateType, efi::MemoryType, size_t pages,
                            efi::PhysicalAddress* memory) {
  if (pages > Firmware().pool.largest_allocation / efi::kPageSize) return Status::OutOfResources;
  const size_t size = pages * efi::kPageSize;
  return Track(std::aligned_alloc(efi::kPageSize, size), size, reinterpret_cast<void**>(memory));
}

Status EFIAPI FreePages(efi::PhysicalAddress memory, size_t) {
  return FreePool(reinterpret_cast<void*>(memory));
}

}  // namespace

void FakePool::Serve(efi::BootServices& table) {
  table.AllocatePool = AllocatePool;
  table.FreePool = FreePool;
  table.AllocatePages = AllocatePages;
  table.FreePages = FreePages;
}
