// Where pointer reports come from and who receives them.
#pragma once

#include "platform/uefi/status.h"

struct PointerSample {
  int x = 0;
  int y = 0;
  bool left = false;
  bool right = false;
  bool middle = false;
  bool wheel_up = false;
  bool wheel_down = false;
};

// Implemented by the front end, over the firmware's mouse driver.
class PointerSampleSource {
 public:
  // NotReady when nothing changed since the last call.
  virtual Status ReadPointerState(PointerSample& sample) = 0;

 protected:
  ~PointerSampleSource() = default;
};

// Receives screen coordinates from the input manager.
class MouseHandler {
 public:
  virtual void OnMove(int x, int y) = 0;
  virtual void OnLeftDown(int /*x*/, int /*y*/) {}
  virtual void OnLeftUp(int /*x*/, int /*y*/) {}
  virtual void OnRightDown(int /*x*/, int /*y*/) {}
  virtual void OnRightUp(int /*x*/, int /*y*/) {}
  virtual void OnMiddleButton(int /*x*/, int /*y*/) {}
  virtual void ResetHover() {}

 protected:
  ~MouseHandler() = default;
};
