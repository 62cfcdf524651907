#include "frontend/setup/pictures_ahead.h"

#include "frontend/forms/artwork.h"
#include "gfx/overlays/mouse_cursor.h"
#include "gfx/runtime/graphics_runtime.h"
#include "platform/base/protocols.h"
#include "platform/protocols/image_resource.h"

namespace {

// Nearly all of the first page's pixels; the pictures with transparency are small.
constexpr AdvancedArt kLargestPictures[] = {AdvancedArt::Frame, AdvancedArt::FormBackground};
// A few rows of the widest picture take well under a millisecond, so keys are read as often as
// they were without this work.
constexpr int kRowsPerStep = 8;

// The first page's other pictures from the image set, and the pointer's. Each is decoded whole in
// a step of its own, which takes about as long as a step of rows.
constexpr uint16_t kSmallPictures[] = {
    static_cast<uint16_t>(CursorShape::Arrow),
    static_cast<uint16_t>(AdvancedArt::MakerLogo),
    static_cast<uint16_t>(AdvancedArt::Title),
    static_cast<uint16_t>(AdvancedArt::Help),
    static_cast<uint16_t>(AdvancedArt::MonitorRule),
    static_cast<uint16_t>(AdvancedArt::LinkArrow),
    static_cast<uint16_t>(AdvancedArt::Divider),
    static_cast<uint16_t>(AdvancedArt::Monitor),
    static_cast<uint16_t>(AdvancedArt::Language),
    static_cast<uint16_t>(AdvancedArt::Favorites),
    static_cast<uint16_t>(AdvancedArt::Fan),
    static_cast<uint16_t>(AdvancedArt::Search),
    static_cast<uint16_t>(AdvancedArt::Lighting),
    static_cast<uint16_t>(AdvancedArt::ClockSettings),
    static_cast<uint16_t>(AdvancedArt::SelectedTab),
    static_cast<uint16_t>(AdvancedArt::Toolbar),
};

// True once every large picture is cached.
bool DecodeLargestPictures(CImageCache& cache) {
  for (const AdvancedArt picture : kLargestPictures) {
    if (!cache.DecodeAhead(kSetupImageSet, static_cast<uint16_t>(picture), kRowsPerStep))
      return false;
  }
  return true;
}

}  // namespace

void DecodeFirstPagePicturesAhead() {
  CImageCache& cache = DriverGraphicsResources().images;
  const auto* images = LocateProtocol<ImageResourceProtocol>();
  if (!images || IsError(images->OpenSet(&kSetupImageSet))) return;
  if (DecodeLargestPictures(cache)) {
    for (const uint16_t picture : kSmallPictures) {
      if (cache.DecodeWholeAhead(kSetupImageSet, picture)) break;
    }
  }
  images->ReleaseSet(&kSetupImageSet);
}
