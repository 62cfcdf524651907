#include "frontend/session/screen_lease.h"

#include "engine/post/graphics.h"
#include "frontend/session/pointer_source.h"
#include "frontend/session/setup_run.h"
#include "gfx/runtime/graphics_runtime.h"

ScreenLease::ScreenLease() {
  Graphics().frame_buffer.SaveScreen();
  PausePointerDriver(SetupRun::Current()->Mouse());
}

ScreenLease::~ScreenLease() {
  ResumePointerDriver(SetupRun::Current()->Mouse());
  ReclaimScreen();
  Graphics().frame_buffer.RestoreScreen();
}

void ReclaimScreen() {
  const CFrameBuffer& screen = Graphics().frame_buffer;
  RestoreGraphicsResolution(
      {static_cast<size_t>(screen.Width()), static_cast<size_t>(screen.Height())});
  Graphics().screen.InvalidateArea(Graphics().screen.ScreenRect());
}
