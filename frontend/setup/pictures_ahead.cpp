#include "frontend/setup/pictures_ahead.h"

#include "frontend/forms/artwork.h"
#include "gfx/runtime/graphics_runtime.h"
#include "platform/base/protocols.h"
#include "platform/protocols/image_resource.h"

namespace {

// Nearly all of the first page's pixels; the pictures with transparency are small.
constexpr AdvancedArt kLargestPictures[] = {AdvancedArt::Frame, AdvancedArt::FormBackground};
// A few rows of the widest picture take well under a millisecond, so keys are read as often as
// they were without this work.
constexpr int kRowsPerStep = 8;

}  // namespace

void DecodeFirstPagePicturesAhead() {
  CImageCache& cache = DriverGraphicsResources().images;
  const auto* images = LocateProtocol<ImageResourceProtocol>();
  if (!images || IsError(images->OpenSet(&kSetupImageSet))) return;
  for (const AdvancedArt picture : kLargestPictures) {
    if (!cache.DecodeAhead(kSetupImageSet, static_cast<uint16_t>(picture), kRowsPerStep)) break;
  }
  images->ReleaseSet(&kSetupImageSet);
}
