#include "gfx/canvas/blur.h"

#include <algorithm>
#include <vector>

#include "gfx/canvas/geometry.h"
#include "include/core/SkBlurTypes.h"
#include "include/core/SkMaskFilter.h"
#include "include/core/SkPaint.h"
#include "src/core/SkBlurMask.h"

namespace {

static_assert(static_cast<int>(BlurStyle::Solid) == kSolid_SkBlurStyle &&
              static_cast<int>(BlurStyle::Outer) == kOuter_SkBlurStyle &&
              static_cast<int>(BlurStyle::Inner) == kInner_SkBlurStyle);

constexpr int kBoxRadius = 10;
constexpr int kBoxTaps = 2 * kBoxRadius + 1;

struct ChannelSums {
  int red = 0;
  int green = 0;
  int blue = 0;

  void Add(uint32_t pixel, int weight) {
    red += weight * static_cast<uint8_t>(pixel >> 16);
    green += weight * static_cast<uint8_t>(pixel >> 8);
    blue += weight * static_cast<uint8_t>(pixel);
  }
  uint32_t Average() const {
    return kBlack | (red / kBoxTaps) << 16 | (green / kBoxTaps) << 8 | blue / kBoxTaps;
  }
};

// A running sum makes the cost independent of the radius. The end pixels repeat beyond the line.
void BlurLine(uint32_t* pixels, int count, size_t stride, std::vector<uint32_t>& original) {
  for (int i = 0; i < count; ++i) original[i] = pixels[i * stride];
  const auto at = [&](int i) { return original[std::clamp(i, 0, count - 1)]; };

  ChannelSums sums;
  for (int i = -kBoxRadius; i <= kBoxRadius; ++i) sums.Add(at(i), 1);
  for (int i = 0; i < count; ++i) {
    pixels[i * stride] = sums.Average();
    sums.Add(at(i + kBoxRadius + 1), 1);
    sums.Add(at(i - kBoxRadius), -1);
  }
}

}  // namespace

void SetBlur(SkPaint& paint, int radius, BlurStyle style) {
  if (radius <= 0) return;
  paint.setMaskFilter(SkMaskFilter::MakeBlur(static_cast<SkBlurStyle>(style),
                                             SkBlurMask::ConvertRadiusToSigma(radius)));
}

void BoxBlurScreen(uint32_t* pixels, int width, int height) {
  std::vector<uint32_t> line(std::max(width, height));
  for (int y = 0; y < height; ++y)
    BlurLine(pixels + static_cast<size_t>(y) * width, width, 1, line);
  for (int x = 0; x < width; ++x) BlurLine(pixels + x, height, width, line);
}
