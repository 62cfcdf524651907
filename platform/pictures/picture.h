// A decoded picture, ready for Graphics Output's Blt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/base/pool.h"
#include "platform/uefi/graphics_output.h"
#include "platform/uefi/status.h"

class Picture {
 public:
  static constexpr bool IsSupportedSize(uint64_t width, uint64_t height) {
    constexpr uint64_t kPixelLimit = 1 << 30;
    return width > 0 && height > 0 && width * height < kPixelLimit;
  }

  // All pixels start as zero. Unsupported for a dimension of 0 and for 2^30 pixels or more,
  // OutOfResources without memory.
  Status Allocate(uint32_t width, uint32_t height);

  uint32_t Width() const { return width_; }
  uint32_t Height() const { return height_; }
  // Packed rows from the top.
  std::span<efi::BltPixel> Pixels() const {
    return {reinterpret_cast<efi::BltPixel*>(pixels_.data()), size_t{width_} * height_};
  }
  std::span<efi::BltPixel> Row(uint32_t y) const {
    return Pixels().subspan(size_t{y} * width_, width_);
  }

 private:
  PoolBuffer pixels_;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
};
