/*
 * Moves pixels between memory and the screen through the firmware's Blt call. A rectangle has the
 * same coordinates on both sides, so the picture in memory must be laid out like the whole screen.
 */
#include "gfx/screen/frame_buffer.h"

#include "gfx/canvas/render_surface.h"
#include "platform/uefi/graphics_output.h"

namespace {

void Copy(efi::GraphicsOutput& output, efi::BltOperation direction, std::span<uint32_t> pixels,
          int row_length, const Rect& rect) {
  // The last argument is the length of a buffer row in bytes, 4096 for 1024 pixels; by it Blt
  // finds the rows of a rectangle narrower than the picture.
  output.Blt(&output, reinterpret_cast<efi::BltPixel*>(pixels.data()), direction, rect.left,
             rect.top, rect.left, rect.top, rect.Width(), rect.Height(),
             row_length * sizeof(efi::BltPixel));
}

void CopyWhole(efi::GraphicsOutput& output, efi::BltOperation direction,
               const CRenderSurface& surface) {
  Copy(output, direction, surface.Pixels(), surface.Width(),
       {0, 0, surface.Width(), surface.Height()});
}

}  // namespace

CFrameBuffer::CFrameBuffer(efi::GraphicsOutput& output)
    : output_(output),
      width_(static_cast<int>(output.mode->info->horizontal_resolution)),
      height_(static_cast<int>(output.mode->info->vertical_resolution)) {}

// Defined here because unique_ptr can delete a CRenderSurface only where that type is complete.
CFrameBuffer::~CFrameBuffer() = default;

void CFrameBuffer::BlitRects(std::span<const Rect> rects, std::span<uint32_t> pixels) {
  for (const Rect& rect : rects) {
    if (!rect.IsEmpty()) Copy(output_, efi::BltOperation::BufferToVideo, pixels, width_, rect);
  }
}

void CFrameBuffer::SaveScreen() {
  const efi::GraphicsModeInfo& mode = *output_.mode->info;
  // Frees the old picture first, so that two never take up memory together.
  saved_screen_.reset();
  saved_screen_ = CRenderSurface::Create(static_cast<int>(mode.horizontal_resolution),
                                         static_cast<int>(mode.vertical_resolution));
  if (saved_screen_) CopyWhole(output_, efi::BltOperation::VideoToBuffer, *saved_screen_);
}

void CFrameBuffer::RestoreScreen() {
  if (saved_screen_) CopyWhole(output_, efi::BltOperation::BufferToVideo, *saved_screen_);
}
