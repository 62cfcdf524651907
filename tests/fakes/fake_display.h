// A Graphics Output over pixels in memory, on a handle with a device path.
#pragma once

#include <string>
#include <vector>

#include "platform/uefi/graphics_output.h"

class FakeDisplay : public efi::GraphicsOutput {
 public:
  struct Resolution {
    uint32_t width;
    uint32_t height;
  };

  FakeDisplay();
  efi::Handle Install();
  // Replaces the list of modes, at first 1024x768 and 800x600, and selects the first.
  void OfferModes(std::vector<Resolution> modes);

  uint32_t Width() const { return info_.horizontal_resolution; }
  uint32_t Height() const { return info_.vertical_resolution; }
  // As 0xRRGGBB.
  uint32_t Pixel(size_t x, size_t y) const { return pixels.at(y * Width() + x) & 0xFFFFFF; }
  // Writes screenshots/NAME.png in the build folder.
  void SavePng(const std::string& name) const;

  std::vector<uint32_t> pixels;
  size_t blt_count = 0;
  size_t pixels_written = 0;
  size_t pixels_read = 0;  // Into a buffer.

 private:
  Status Query(uint32_t number, size_t* size, efi::GraphicsModeInfo** info);
  Status Select(uint32_t number);
  Status Transfer(efi::BltPixel* buffer, efi::BltOperation operation, size_t source_x,
                  size_t source_y, size_t destination_x, size_t destination_y, size_t width,
                  size_t height, size_t row_bytes);
  efi::GraphicsModeInfo InfoOf(uint32_t number) const;

  std::vector<Resolution> modes_;
  efi::GraphicsModeInfo info_{};
  efi::GraphicsOutputMode state_{};
};
