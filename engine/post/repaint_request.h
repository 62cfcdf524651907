// Text boxes draw straight over graphical setup. This is how they tell it to paint itself again.
#pragma once

#include <utility>

class RepaintRequest {
 public:
  // Only sets a flag, so a timer's notification function may call it.
  static void Post() { pending_ = true; }

  // Whether a repaint was asked for since the last call. Setup's loops ask on every pass.
  static bool Take() { return std::exchange(pending_, false); }

 private:
  static inline bool pending_ = false;
};
