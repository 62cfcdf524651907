#include "platform/pictures/picture.h"

Status Picture::Allocate(uint32_t width, uint32_t height) {
  if (!IsSupportedSize(width, height)) return Status::Unsupported;
  std::optional<PoolBuffer> pixels =
      PoolBuffer::Allocate(size_t{width} * height * sizeof(efi::BltPixel));
  if (!pixels) return Status::OutOfResources;
  pixels_ = std::move(*pixels);
  width_ = width;
  height_ = height;
  return Status::Success;
}
