#include "engine/post/post_logo.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/board_forms.h"
#include "engine/base/engine_state.h"
#include "engine/base/post_protocol.h"
#include "engine/post/images.h"
#include "engine/post/logo_screen_state.h"
#include "engine/post/post_keys.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/text_metrics.h"
#include "platform/base/firmware_files.h"
#include "platform/base/protocols.h"
#include "platform/base/scope.h"
#include "platform/base/variables.h"
#include "platform/pictures/bmp_header.h"
#include "platform/protocols/boot_images.h"
#include "platform/protocols/engine_variables.h"
#include "platform/protocols/post_requests.h"

namespace {

constexpr Guid kLogoFile = "7BB28B99-61BB-11D5-9A5D-0090273FC14D"_guid;
constexpr Guid kOverlayFile = "88EAB212-C64F-4DE0-B83C-0DBE614EEACC"_guid;

constexpr int64_t kHintMargin = 60;
constexpr uint32_t kHintGrey = 0x989898;

constexpr Resolution kLargeScreen{3840, 2160};
constexpr size_t kMaxBadges = 64;

bool IsLargeScreen() {
  const Resolution screen = GetGraphicsResolution().value_or(Resolution{});
  return screen.width >= kLargeScreen.width || screen.height >= kLargeScreen.height;
}

bool BoardHidesHint() {
  using board_forms::SIBoardItemControlBytes;
  return ReadVariableByte(kBoardItemControlName, kBoardItemControlGuid,
                          SIBoardItemControlBytes::kKeyHint) == 0;
}

void DrawHint(const std::u16string& text) {
  PostScreen().DrawQuietBootText(text.c_str(), 0, kHintMargin, Placement::CenterBottom, kHintGrey,
                                 0);
}

// Draws the pictures that make up the logo, and notes the area that they cover.
class LogoPainter {
 public:
  LogoPainter() { LogoScreen().bounds.reset(); }

  void Draw(ByteView file, ImagePosition position) {
    const ScopedValue tracking(LogoScreen().tracking_bounds, true);
    // A change of mode would erase the pictures before this one.
    const ModeChange mode_change = std::exchange(mode_change_, ModeChange::Forbidden);
    if (IsError(DrawImage(file, position, mode_change))) complete_ = false;
  }

  void DrawBadges(OemBadgingProtocol* badges) {
    uint32_t instance = 0;
    for (size_t count = 0; count < kMaxBadges; ++count) {
      uint32_t format = 0;
      uint8_t* image = nullptr;
      size_t size = 0;
      Placement placement{};
      size_t x = 0;
      size_t y = 0;
      if (IsError(
              badges->GetImage(badges, &instance, &format, &image, &size, &placement, &x, &y))) {
        return;
      }
      Draw(PoolBuffer(image, size), {placement, static_cast<int64_t>(x), static_cast<int64_t>(y)});
    }
  }

  bool IsComplete() const { return complete_; }

 private:
  ModeChange mode_change_ = ModeChange::Allowed;
  bool complete_ = true;
};

void DrawOverlay(ByteView file) {
  LogoScreen().native_logo = false;
  LogoPainter().Draw(file, {Placement::CenterBottom});
}

}  // namespace

void DrawPostLogo() {
  LogoScreenState& logo = LogoScreen();
  logo.native_logo = LogoMode{Engine().quiet_boot_active} == LogoMode::NativeResolution;
  LogoPainter painter;
  if (const auto file = FindFvRawSection(kLogoFile)) {
    if (logo.native_logo) SetGopModeFromEdid();
    painter.Draw(file->View(), {logo.native_logo ? Placement::CenterTop : Placement::Center});
  }
  for (const efi::Handle handle : LocateHandles(OemBadgingProtocol::kGuid)) {
    if (auto* badges = HandleProtocol<OemBadgingProtocol>(handle)) painter.DrawBadges(badges);
  }

  if (logo.native_logo && painter.IsComplete()) {
    if (auto bmp = CaptureLogoBmp()) InstallBgrt(std::move(*bmp), logo.bounds->x, logo.bounds->y);
  }
  if (!IsLargeScreen()) DrawHint(EngineString(StringId::EnterSetupHint));
  logo.saved_resolution = GetGraphicsResolution();
}

void DrawLargeScreenOverlay() {
  if (!IsLargeScreen()) return;
  if (const auto file = FindFvRawSection(kOverlayFile)) DrawOverlay(file->View());
}

void ClearBoardImageTextArea() {
  if (!BoardHidesHint() || IsLargeScreen()) return;
  // Blanks as wide as the hint, and one more, in the language that drew it.
  DrawHint(std::u16string(GetStringColumns(EngineString(StringId::EnterSetupHint)) + 1, u' '));
}

void DrawBoardImage() {
  if (!IsLargeScreen() || !BoardHidesHint()) return;
  auto file = ReadFvRawSectionToHeap(kOverlayFile);
  if (!file || file->size() < sizeof(BmpHeader)) return;
  // The overlay with all its pixels black covers the overlay exactly.
  std::fill(file->begin() + sizeof(BmpHeader), file->end(), 0);
  DrawOverlay(*file);
}

void HandleResetRequest() {
  auto* request = LocateProtocol<ResetRequestProtocol>();
  if (!request || !std::exchange(request->requested, 0)) return;
  RuntimeServices().ResetSystem(efi::ResetType{request->reset_type}, Status::Success, 0, nullptr);
  Halt();
}
