// The Graphics Output protocol and the display's EDID.
#pragma once

#include "platform/uefi/types.h"

namespace efi {

struct BltPixel {
  uint8_t blue = 0;
  uint8_t green = 0;
  uint8_t red = 0;
  uint8_t reserved = 0;

  friend constexpr bool operator==(const BltPixel&, const BltPixel&) = default;
};
static_assert(sizeof(BltPixel) == 4);

enum class BltOperation : uint32_t { VideoFill, VideoToBuffer, BufferToVideo, VideoToVideo };
enum class PixelFormat : uint32_t { Rgbx, Bgrx, BitMask, BltOnly };

struct GraphicsModeInfo {
  uint32_t version;
  uint32_t horizontal_resolution;
  uint32_t vertical_resolution;
  PixelFormat pixel_format;
  uint32_t pixel_masks[4];
  uint32_t pixels_per_scan_line;
};
static_assert(sizeof(GraphicsModeInfo) == 36);

struct GraphicsOutputMode {
  uint32_t max_mode;
  uint32_t mode;
  GraphicsModeInfo* info;
  size_t info_size;
  PhysicalAddress frame_buffer_base;
  size_t frame_buffer_size;
};

struct GraphicsOutput {
  static constexpr Guid kGuid = "9042A9DE-23DC-4A38-96FB-7ADED080516A"_guid;

  // The information is a pool buffer that the caller frees.
  Status(EFIAPI* QueryMode)(GraphicsOutput* self, uint32_t mode, size_t* info_size,
                            GraphicsModeInfo** info);
  Status(EFIAPI* SetMode)(GraphicsOutput* self, uint32_t mode);
  Status(EFIAPI* Blt)(GraphicsOutput* self, BltPixel* buffer, BltOperation operation,
                      size_t source_x, size_t source_y, size_t destination_x, size_t destination_y,
                      size_t width, size_t height, size_t row_bytes);
  GraphicsOutputMode* mode;
};

struct EdidActive {
  static constexpr Guid kGuid = "BD8C1056-9F36-44EC-92A8-A6337F817986"_guid;

  uint32_t size;
  const uint8_t* edid;
};

}  // namespace efi
