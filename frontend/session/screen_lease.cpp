/*
 * Brackets the run of another program between construction and destruction. Both ends use the
 * current run's pointer driver, so a lease has to start and end within a run.
 */
#include "frontend/session/screen_lease.h"

#include "engine/post/graphics.h"
#include "frontend/session/pointer_source.h"
#include "frontend/session/setup_run.h"
#include "gfx/runtime/graphics_runtime.h"

ScreenLease::ScreenLease() {
  CFrameBuffer::GetInstance().SaveScreen();
  PausePointerDriver(SetupRun::Current()->Mouse());
}

ScreenLease::~ScreenLease() {
  ResumePointerDriver(SetupRun::Current()->Mouse());
  // The mode comes back before the saved picture, which was taken at that size.
  ReclaimScreen();
  CFrameBuffer::GetInstance().RestoreScreen();
}

void ReclaimScreen() {
  const CFrameBuffer& screen = CFrameBuffer::GetInstance();
  RestoreGraphicsResolution(
      {static_cast<size_t>(screen.Width()), static_cast<size_t>(screen.Height())});
  CScreenManager::GetInstance().InvalidateArea(CScreenManager::GetInstance().ScreenRect());
}
