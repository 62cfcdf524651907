#include "engine/post/graphics.h"

#include <algorithm>

#include "engine/base/board_forms.h"
#include "engine/base/engine_state.h"
#include "engine/post/text_screen.h"
#include "platform/base/protocols.h"
#include "platform/base/variables.h"
#include "platform/protocols/engine_variables.h"

namespace {

constexpr Resolution kDefaultResolution{1024, 768};

// A console splitter offers Graphics Output too, but has no device path.
efi::Handle FindPhysicalDisplay() {
  for (const efi::Handle handle : LocateHandles(efi::GraphicsOutput::kGuid)) {
    if (HasProtocol(handle, efi::DevicePathNode::kGuid)) return handle;
  }
  return nullptr;
}

struct GraphicsMode {
  uint32_t number;
  Resolution resolution;
};

std::vector<GraphicsMode> ListModes(efi::GraphicsOutput* display) {
  std::vector<GraphicsMode> modes;
  for (uint32_t number = 0; number < display->mode->max_mode; ++number) {
    size_t size = 0;
    efi::GraphicsModeInfo* info = nullptr;
    if (IsError(display->QueryMode(display, number, &size, &info))) continue;
    modes.push_back({number, {info->horizontal_resolution, info->vertical_resolution}});
    FreePoolAndClear(info);
  }
  return modes;
}

size_t Distance(size_t a, size_t b) {
  return std::max(a, b) - std::min(a, b);
}

std::optional<Resolution> PreferredResolution(const efi::EdidActive& monitor) {
  constexpr size_t kBlockSize = 128;
  constexpr size_t kFeatures = 24;
  constexpr uint8_t kHasPreferredTiming = 0x02;
  // In the first timing descriptor: the low byte, and two bytes on the high bits.
  constexpr size_t kWidth = 56;
  constexpr size_t kHeight = 59;

  const uint8_t* edid = monitor.edid;
  if (!edid || monitor.size < kBlockSize || !(edid[kFeatures] & kHasPreferredTiming)) return {};
  const auto pixels = [edid](size_t at) -> size_t { return (edid[at + 2] & 0xF0) << 4 | edid[at]; };
  if (pixels(kWidth) == 0 || pixels(kHeight) == 0) return std::nullopt;
  return Resolution{pixels(kWidth), pixels(kHeight)};
}

// The preferred resolution, or else its aspect ratio, or else the default one.
std::optional<uint32_t> ChooseMode(efi::GraphicsOutput* display,
                                   std::optional<Resolution> preferred) {
  std::optional<uint32_t> exact;
  std::optional<uint32_t> same_aspect;
  std::optional<uint32_t> standard;
  for (const auto& [number, size] : ListModes(display)) {
    if (size == preferred) exact = number;
    if (preferred && size.width * preferred->height == size.height * preferred->width) {
      same_aspect = number;
    }
    if (size == kDefaultResolution) standard = number;
  }
  if (exact) return exact;
  return same_aspect ? same_aspect : standard;
}

void Fill(const PixelRect& rect, efi::BltPixel colour) {
  auto* display = Engine().graphics_output;
  if (!display) return;
  display->Blt(display, &colour, efi::BltOperation::VideoFill, 0, 0, rect.x, rect.y, rect.width,
               rect.height, 0);
}

}  // namespace

efi::GraphicsOutput* LocateGraphicsOutput() {
  Engine().graphics_output =
      FindPhysicalDisplay() ? LocateProtocol<efi::GraphicsOutput>() : nullptr;
  return Engine().graphics_output;
}

std::optional<Resolution> GetGraphicsResolution() {
  const auto* display = Engine().graphics_output;
  if (!display || !display->mode || !display->mode->info) return std::nullopt;
  const efi::GraphicsModeInfo& info = *display->mode->info;
  return Resolution{info.horizontal_resolution, info.vertical_resolution};
}

void SelectClosestGraphicsMode(Resolution wanted) {
  auto* display = Engine().graphics_output;
  if (!display) return;
  uint32_t closest = 0;
  size_t least = SIZE_MAX;
  for (const auto& [number, size] : ListModes(display)) {
    const size_t distance =
        Distance(size.width, wanted.width) + Distance(size.height, wanted.height);
    if (distance > least) continue;
    least = distance;
    closest = number;
  }
  display->SetMode(display, closest);
}

void RestoreGraphicsResolution(Resolution wanted) {
  if (GetGraphicsResolution() != wanted) SelectClosestGraphicsMode(wanted);
}

void SetGopModeFromEdid() {
  const efi::Handle handle = FindPhysicalDisplay();
  if (!handle) return;
  std::optional<Resolution> preferred;
  if (const auto* monitor = HandleProtocol<efi::EdidActive>(handle)) {
    const auto logo_mode = ReadVariableByte(board_forms::ORUVSKSetupBytes::kLogoMode);
    if (logo_mode != static_cast<uint8_t>(LogoMode::NativeResolution)) {
      ClearGraphicsScreen();
      return;
    }
    preferred = PreferredResolution(*monitor);
  }
  auto* display = HandleProtocol<efi::GraphicsOutput>(handle);
  if (const auto mode = ChooseMode(display, preferred)) {
    display->SetMode(display, *mode);
    ClearGraphicsScreen();
  }
}

void ClearGraphicsScreen() {
  const auto screen = GetGraphicsResolution();
  if (!screen) return;
  Fill({0, 0, screen->width, screen->height}, {});
  InvalidateShadowScreen();  // The console's text has gone with the rest.
}

void FillGraphicsRect(const PixelRect& rect, efi::BltPixel colour) {
  if (Engine().quiet_boot_active) Fill(rect, colour);
}

std::optional<Picture> ReadScreenRect(const PixelRect& rect) {
  auto* display = Engine().graphics_output;
  Picture picture;
  if (!display || IsError(picture.Allocate(rect.width, rect.height))) return std::nullopt;
  if (IsError(display->Blt(display, picture.Pixels().data(), efi::BltOperation::VideoToBuffer,
                           rect.x, rect.y, 0, 0, rect.width, rect.height, 0))) {
    return std::nullopt;
  }
  return picture;
}

std::optional<Picture> ReadWholeScreen() {
  const auto screen = GetGraphicsResolution();
  return screen ? ReadScreenRect({0, 0, screen->width, screen->height}) : std::nullopt;
}

void WriteWholeScreen(const Picture& picture) {
  auto* display = Engine().graphics_output;
  if (!display) return;
  RestoreGraphicsResolution({picture.Width(), picture.Height()});
  display->Blt(display, picture.Pixels().data(), efi::BltOperation::BufferToVideo, 0, 0, 0, 0,
               picture.Width(), picture.Height(), 0);
}
