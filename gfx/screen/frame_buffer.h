// The runtime's only user of the Graphics Output protocol.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "gfx/canvas/geometry.h"
#include "gfx/run/run_part.h"

class CRenderSurface;
namespace efi {
struct GraphicsOutput;
}

class CFrameBuffer {
 public:
  static CFrameBuffer& GetInstance() { return RunPart<CFrameBuffer>::Get(); }

  // Takes its size from the current mode.
  explicit CFrameBuffer(efi::GraphicsOutput& output);
  ~CFrameBuffer();

  efi::GraphicsOutput& Output() const { return output_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Copies those areas of a full-screen picture to the screen.
  void BlitRects(std::span<const Rect> rects, std::span<uint32_t> pixels);
  void SaveScreen();
  // Does nothing when no screen is saved. The saved screen stays.
  void RestoreScreen();

 private:
  efi::GraphicsOutput& output_;
  int width_;
  int height_;
  std::unique_ptr<CRenderSurface> saved_screen_;
};
