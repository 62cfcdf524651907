#include "engine/post/images.h"

#include <algorithm>
#include <memory>
#include <new>
#include <span>

#include "engine/base/engine_state.h"
#include "engine/post/logo_screen_state.h"
#include "platform/base/block_cache.h"
#include "platform/base/debug.h"
#include "platform/pictures/bmp.h"
#include "platform/pictures/bmp_header.h"
#include "platform/pictures/jpeg.h"

namespace {

constexpr uint16_t kJpegSignature = 0xD8FF;

// A logo takes up to 40% of the screen each way, and its middle is 38.2% of the way down.
constexpr int64_t LogoShare(int64_t pixels) {
  return pixels * 4 / 10;
}
constexpr int64_t LogoTop(int64_t screen_height, int64_t height) {
  return screen_height * 382 / 1000 - height / 2;
}

struct Point {
  int64_t x;
  int64_t y;
};

struct PictureSize {
  int64_t width;
  int64_t height;
};

PictureSize SizeOf(const Picture& picture) {
  return {picture.Width(), picture.Height()};
}

Point PlaceImage(Resolution screen, PictureSize picture, ImagePosition position) {
  // Coordinates come from other drivers. Anything this far out is off every screen.
  constexpr int64_t kFar = INT32_MAX;
  const int64_t x = std::clamp(position.x, -kFar, kFar);
  const int64_t y = std::clamp(position.y, -kFar, kFar);
  const auto screen_width = static_cast<int64_t>(screen.width);
  const auto screen_height = static_cast<int64_t>(screen.height);
  const int64_t spare_x = screen_width - picture.width;
  const int64_t spare_y = screen_height - picture.height;
  switch (position.placement) {
    case Placement::CenterTop:
      return {spare_x / 2, y};
    case Placement::RightTop:
      return {spare_x - x, y};
    case Placement::CenterRight:
      return {spare_x - x, spare_y / 2};
    case Placement::RightBottom:
      return {spare_x - x, spare_y - y};
    case Placement::CenterBottom:
      return {spare_x / 2, spare_y - y};
    case Placement::LeftBottom:
      return {x, spare_y - y};
    case Placement::CenterLeft:
      return {x, spare_y / 2};
    case Placement::Center: {
      const bool small =
          picture.width <= LogoShare(screen_width) && picture.height <= LogoShare(screen_height);
      return {spare_x / 2, small ? LogoTop(screen_height, picture.height) : spare_y / 2};
    }
    default:
      return {x, y};
  }
}

void UpdateLogoBounds(const PixelRect& drawn) {
  auto& bounds = LogoScreen().bounds;
  const PixelRect old = bounds.value_or(drawn);
  const size_t left = std::min(old.x, drawn.x);
  const size_t top = std::min(old.y, drawn.y);
  bounds = {left, top, std::max(old.x + old.width, drawn.x + drawn.width) - left,
            std::max(old.y + old.height, drawn.y + drawn.height) - top};
}

// Draws the rows of a picture of `whole` size that `band` holds, from `first_row` down, where
// they fall on the screen.
void BltBand(std::span<efi::BltPixel> band, uint32_t first_row, PictureSize whole,
             ImagePosition position) {
  const auto screen = GetGraphicsResolution();
  if (!screen) return;
  const Point corner = PlaceImage(*screen, whole, position);
  const int64_t band_top = corner.y + first_row;
  const int64_t left = std::max<int64_t>(corner.x, 0);
  const int64_t top = std::max<int64_t>(band_top, 0);
  const int64_t right = std::min<int64_t>(corner.x + whole.width, screen->width);
  const int64_t bottom =
      std::min<int64_t>({band_top + static_cast<int64_t>(band.size()) / whole.width,
                         corner.y + whole.height, static_cast<int64_t>(screen->height)});
  if (left >= right || top >= bottom) return;

  const PixelRect visible(left, top, right - left, bottom - top);
  auto* display = Engine().graphics_output;
  display->Blt(display, band.data(), efi::BltOperation::BufferToVideo, left - corner.x,
               top - band_top, visible.x, visible.y, visible.width, visible.height,
               whole.width * sizeof(efi::BltPixel));
  if (LogoScreen().tracking_bounds) UpdateLogoBounds(visible);
}

// On firmware that fills every buffer that it hands out and takes back, a buffer of the whole
// picture costs more than converting it, so a BMP goes to the screen a few rows at a time. The
// band is small enough for the heap to serve it from the blocks that it keeps.
Status DrawBmpInBands(const BmpRows& bmp, ImagePosition position) {
  constexpr size_t kBandBytes = BlockCache::kLargest - 1024;  // Room for the heap's own record.
  const size_t rows =
      std::clamp<size_t>(kBandBytes / (bmp.Width() * sizeof(efi::BltPixel)), 1, bmp.Height());
  const size_t size = rows * bmp.Width();
  const std::unique_ptr<efi::BltPixel[]> pixels(new (std::nothrow) efi::BltPixel[size]);
  if (!pixels) return Status::OutOfResources;
  const std::span band(pixels.get(), size);
  const PictureSize whole{bmp.Width(), bmp.Height()};
  for (uint32_t top = 0; top < bmp.Height(); top += rows) {
    bmp.Convert(top, band);
    BltBand(band, top, whole, position);
  }
  return Status::Success;
}

Status Decode(ByteView file, Picture& picture) {
  const auto signature = LoadAt<uint16_t>(file, 0);
  if (signature == BmpHeader::kSignature) return ConvertBmpToGopBlt(file, picture);
  if (signature == kJpegSignature) return ConvertJpegToGopBlt(file, picture);
  return Status::Unsupported;
}

bool FitsOn(PictureSize picture, Resolution screen) {
  return picture.width <= static_cast<int64_t>(screen.width) &&
         picture.height <= static_cast<int64_t>(screen.height);
}

// A board maker who finds no picture on the screen finds the reason in the log.
Status LeaveOutUndecoded(Status status) {
  DebugPrint("The POST screen leaves out a picture that it cannot decode: %r\n", status);
  return status;
}

void LeaveOutOversized(PictureSize picture, Resolution screen) {
  DebugPrint("The POST screen leaves out a picture of %d x %d pixels: the screen has %d x %d\n",
             picture.width, picture.height, screen.width, screen.height);
}

Status DrawScaledLogo(const Picture& picture, ImagePosition position, Resolution screen) {
  int64_t width = LogoShare(screen.width);
  int64_t height = LogoShare(screen.height);
  if (picture.Width() * height < picture.Height() * width) {
    width = LogoShare(screen.height * picture.Width()) / picture.Height();
  } else {
    height = LogoShare(screen.width * picture.Height()) / picture.Width();
  }
  Picture scaled;
  if (const Status status = scaled.Allocate(width, height); IsError(status)) return status;
  StretchBitmap(picture, scaled);
  if (position.placement == Placement::CenterTop) position.y = LogoTop(screen.height, height);
  BltImageAligned(scaled, position);
  return Status::Success;
}

}  // namespace

Status DrawImage(ByteView file, ImagePosition position, ModeChange mode_change, Resolution* size) {
  LocateGraphicsOutput();
  auto screen = GetGraphicsResolution();
  if (!screen) return Status::Unsupported;
  const auto bmp =
      LoadAt<uint16_t>(file, 0) == BmpHeader::kSignature ? BmpRows::Open(file) : std::nullopt;
  Picture picture;
  if (!bmp) {
    if (const Status status = Decode(file, picture); IsError(status)) {
      return LeaveOutUndecoded(status);
    }
  }
  const PictureSize whole = bmp ? PictureSize{bmp->Width(), bmp->Height()} : SizeOf(picture);
  if (size) *size = {static_cast<size_t>(whole.width), static_cast<size_t>(whole.height)};

  LogoScreenState& logo = LogoScreen();
  if (mode_change == ModeChange::Allowed && !logo.native_logo && !FitsOn(whole, *screen)) {
    SelectClosestGraphicsMode(
        {static_cast<size_t>(whole.width), static_cast<size_t>(whole.height)});
    screen = GetGraphicsResolution().value_or(*screen);
  }
  logo.saved_resolution = screen;
  if (logo.tracking_bounds && logo.native_logo) {
    if (bmp) {
      if (const Status status = Decode(file, picture); IsError(status)) {
        return LeaveOutUndecoded(status);
      }
    }
    return DrawScaledLogo(picture, position, *screen);
  }
  if (!FitsOn(whole, *screen)) {
    LeaveOutOversized(whole, *screen);
    return Status::Success;
  }
  if (bmp) return DrawBmpInBands(*bmp, position);
  BltImageAligned(picture, position);
  return Status::Success;
}

void BltImageAligned(const Picture& picture, ImagePosition position) {
  BltBand(picture.Pixels(), 0, SizeOf(picture), position);
}

void StretchBitmap(const Picture& source, Picture& target) {
  if (source.Pixels().empty() || target.Pixels().empty()) return;
  // Positions in the source count in 256ths of a pixel.
  constexpr int64_t kOne = 256;
  const int64_t step_x = source.Width() * kOne / target.Width();
  const int64_t step_y = source.Height() * kOne / target.Height();
  const auto mix = [](int64_t a, int64_t b, int64_t position) {
    return a * kOne + position % kOne * (b - a);
  };

  for (uint32_t y = 0; y < target.Height(); ++y) {
    const int64_t source_y = y * step_y;
    const auto upper = source.Row(source_y / kOne);
    const auto lower = source.Row(std::min<int64_t>(source_y / kOne + 1, source.Height() - 1));
    const auto row = target.Row(y);
    for (uint32_t x = 0; x < target.Width(); ++x) {
      const int64_t source_x = x * step_x;
      const size_t left = source_x / kOne;
      const size_t right = std::min<size_t>(left + 1, source.Width() - 1);
      for (const auto colour : {&efi::BltPixel::blue, &efi::BltPixel::green, &efi::BltPixel::red}) {
        const int64_t top = mix(upper[left].*colour, upper[right].*colour, source_x);
        const int64_t bottom = mix(lower[left].*colour, lower[right].*colour, source_x);
        row[x].*colour = mix(top, bottom, source_y) / (kOne * kOne);
      }
    }
  }
}

std::optional<PoolBuffer> CaptureLogoBmp() {
  constexpr size_t kBytesPerPixel = 3;
  // A later driver may put a larger logo in its place.
  constexpr size_t kMinimumRoom = 4 * 1024 * 1024;

  const auto& bounds = LogoScreen().bounds;
  const auto logo = bounds ? ReadScreenRect(*bounds) : std::nullopt;
  if (!logo) return std::nullopt;
  const BmpHeader header = BmpHeader::For(logo->Width(), logo->Height(), kBytesPerPixel * 8);
  auto file = PoolBuffer::Allocate(std::max<size_t>(header.file_size, kMinimumRoom));
  if (!file) return std::nullopt;

  StoreAt(*file, 0, header);
  const size_t row_size = header.image_size / logo->Height();
  for (uint32_t y = 0; y < logo->Height(); ++y) {
    uint8_t* out = file->data() + header.pixel_offset + y * row_size;
    for (const efi::BltPixel& pixel : logo->Row(logo->Height() - 1 - y)) {
      out = std::copy_n(BytesOf(pixel).data(), kBytesPerPixel, out);
    }
  }
  return file;
}
