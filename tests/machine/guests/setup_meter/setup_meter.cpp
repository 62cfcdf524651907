// Watches graphical setup from outside. For every key it logs the cycles until its effect is on the
// screen, beside those of one full-screen blend. With the board setting meter=memory it logs the
// memory in use at every entry instead, and with meter=start the cycles of the driver's entry
// point.
#include <algorithm>

#include "board/support/board_settings.h"
#include "gfx/canvas/render_surface.h"
#include "include/core/SkCanvas.h"
#include "platform/base/debug.h"
#include "platform/base/events.h"
#include "platform/base/protocols.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/console_control.h"
#include "platform/protocols/key_code_input.h"
#include "platform/protocols/mouse_driver.h"
#include "platform/protocols/setup_services.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/loaded_image.h"

namespace {

struct Meter {
  decltype(KeyCodeInputProtocol::ReadKey) read_key = nullptr;
  efi::Event entry_event = nullptr;
  uint64_t blend_cycles = 0;
  uint64_t key_time = 0;
  uint16_t scan_code = 0;
  int passes_left = 0;
} meter;

// The best of a few, since the host may take the processor away during any one.
uint64_t MeasureBlend() {
  const auto screen = CRenderSurface::Create(1024, 768, true);
  const auto layer = CRenderSurface::Create(1024, 768);
  std::ranges::fill(layer->Pixels(), 0x80402010);
  const auto canvas = screen->MakeCanvas();
  uint64_t best = UINT64_MAX;
  for (int i = 0; i < 8; ++i) {
    const uint64_t start = ReadCycleCounter();
    canvas->drawImage(layer->AsImage(), 0, 0);
    best = std::min(best, ReadCycleCounter() - start);
  }
  return best;
}

Status EFIAPI ReadKey(KeyCodeInputProtocol* self, KeyRecord* key) {
  const Status status = meter.read_key(self, key);
  if (IsError(status)) return status;
  meter.key_time = ReadCycleCounter();
  meter.scan_code = key->scan_code;
  // A pass paints before it reads the keyboard; the setup key is read before the first one.
  meter.passes_left = key->scan_code == efi::kScanDelete ? 1 : 2;
  return status;
}

Status EFIAPI EndPass(MouseDriverProtocol*) {
  if (meter.passes_left > 0 && --meter.passes_left == 0) {
    DebugPrint("meter: key %d took %u, a blend %u\n", meter.scan_code,
               ReadCycleCounter() - meter.key_time, meter.blend_cycles);
  }
  return Status::Success;
}

// The pool's own page count drifts with fragmentation, so the buffers are followed one by one, and
// so are the pages that large blocks take.
struct PoolWatch {
  struct Buffer {
    void* address;
    size_t size;
  };

  decltype(efi::BootServices::AllocatePool) allocate = nullptr;
  decltype(efi::BootServices::FreePool) free = nullptr;
  decltype(efi::BootServices::AllocatePages) allocate_pages = nullptr;
  decltype(efi::BootServices::FreePages) free_pages = nullptr;
  Buffer buffers[1 << 16];
  size_t count = 0;
  size_t bytes = 0;
  size_t peak = 0;
  int entries = 0;
} pool;

void NoteBuffer(void* address, size_t size) {
  const RaisedTpl undisturbed(efi::Tpl::HighLevel);
  if (pool.count == std::size(pool.buffers)) Panic("meter: too many buffers");
  pool.buffers[pool.count++] = {address, size};
  pool.bytes += size;
  pool.peak = std::max(pool.peak, pool.bytes);
}

Status EFIAPI AllocatePool(efi::MemoryType type, size_t size, void** address) {
  const Status status = pool.allocate(type, size, address);
  if (!IsError(status)) NoteBuffer(*address, size);
  return status;
}

void ForgetBuffer(void* address) {
  const RaisedTpl undisturbed(efi::Tpl::HighLevel);
  for (size_t i = pool.count; i-- > 0;) {
    if (pool.buffers[i].address != address) continue;
    pool.bytes -= pool.buffers[i].size;
    pool.buffers[i] = pool.buffers[--pool.count];
    return;
  }
}

Status EFIAPI FreePool(void* address) {
  ForgetBuffer(address);
  return pool.free(address);
}

Status EFIAPI AllocatePages(efi::AllocateType how, efi::MemoryType type, size_t pages,
                            efi::PhysicalAddress* memory) {
  const Status status = pool.allocate_pages(how, type, pages, memory);
  if (!IsError(status)) NoteBuffer(reinterpret_cast<void*>(*memory), pages * efi::kPageSize);
  return status;
}

Status EFIAPI FreePages(efi::PhysicalAddress memory, size_t pages) {
  ForgetBuffer(reinterpret_cast<void*>(memory));
  return pool.free_pages(memory, pages);
}

void EFIAPI LogMemoryInUse(efi::Event, void*) {
  DebugPrint("meter: %u bytes in use at entry %d, peak %u\n", pool.bytes, ++pool.entries,
             pool.peak);
}

Status WatchMemory() {
  pool.allocate = std::exchange(BootServices().AllocatePool, AllocatePool);
  pool.free = std::exchange(BootServices().FreePool, FreePool);
  pool.allocate_pages = std::exchange(BootServices().AllocatePages, AllocatePages);
  pool.free_pages = std::exchange(BootServices().FreePages, FreePages);
  UpdateTableCrc(BootServices().header);
  return WatchProtocol(meter.entry_event, kSetupServicesReadyEvent, LogMemoryInUse);
}

// The setup driver is the last image to be loaded, and the board installs Console Control as soon
// as its entry point has returned.
struct StartWatch {
  efi::Event loaded_event = nullptr;
  efi::Event started_event = nullptr;
  uint64_t load_time = 0;
} driver;

void EFIAPI NoteImageLoaded(efi::Event, void*) {
  driver.load_time = ReadCycleCounter();
}

void EFIAPI LogDriverEntry(efi::Event, void*) {
  DebugPrint("meter: the entry took %u, reached at %u\n", ReadCycleCounter() - driver.load_time,
             driver.load_time);
}

Status WatchDriverEntry() {
  const Status status =
      WatchProtocol(driver.loaded_event, efi::LoadedImage::kGuid, NoteImageLoaded);
  if (IsError(status)) return status;
  return WatchProtocol(driver.started_event, ConsoleControlProtocol::kGuid, LogDriverEntry);
}

}  // namespace

Status ImageMain(efi::Handle) {
  auto* keys = HandleProtocol<KeyCodeInputProtocol>(SystemTable().console_in_handle);
  auto* mouse = LocateProtocol<MouseDriverProtocol>();
  if (!keys || !mouse) return Status::NotFound;
  // Following the buffers is slow, so the two are not measured together.
  if (BoardSetting("meter") == "memory") return WatchMemory();
  if (BoardSetting("meter") == "start") return WatchDriverEntry();
  meter.blend_cycles = MeasureBlend();
  meter.read_key = std::exchange(keys->ReadKey, ReadKey);
  mouse->Idle = EndPass;
  return Status::Success;
}
