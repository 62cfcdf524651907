#include "engine/post/progress_bar.h"

#include <algorithm>

#include "engine/post/logo_screen_state.h"

namespace {

constexpr efi::BltPixel kBlack{};
constexpr efi::BltPixel kGrey{0xC0, 0xC0, 0xC0};
constexpr size_t kBorder = 2;

}  // namespace

void DrawProgressBar() {
  ProgressBar& bar = LogoScreen().progress_bar;
  const auto [x, y, width, height] = bar.bounds;
  bar.filled += bar.step_width;
  if (!bar.shown || bar.filled > width) return;

  FillGraphicsRect(bar.bounds, kBlack);
  FillGraphicsRect({x, y, bar.filled, height}, kGrey);
  const size_t border = std::min({kBorder, width, height});
  FillGraphicsRect({x, y, width, border}, kGrey);
  FillGraphicsRect({x, y + height - border, width, border}, kGrey);
  FillGraphicsRect({x, y, border, height}, kGrey);
  FillGraphicsRect({x + width - border, y, border, height}, kGrey);
}
