// The part of the mouse-driver protocol that an absolute pointing device has no use for.
#pragma once

#include "platform/protocols/mouse_driver.h"

// Every operation succeeds and does nothing, but for the bounds, the position and the buttons,
// which are left null.
constexpr MouseDriverProtocol InertMouseDriver() {
  constexpr auto kNothing = [](MouseDriverProtocol*) EFIAPI { return Status::Success; };
  constexpr auto kIgnore = [](MouseDriverProtocol*, uint32_t) EFIAPI { return Status::Success; };
  return {.present = 1,
          .Poll = kNothing,
          .Start = kNothing,
          .Stop = kNothing,
          .reserved5 = kNothing,
          .reserved7 = kNothing,
          .SetSpeed = kIgnore,
          .reserved10 = kNothing,
          .reserved11 = kNothing,
          .Release = kNothing,
          .reserved13 = kNothing,
          .reserved14 = kNothing,
          .reserved15 = kNothing,
          .SetMode = kIgnore,
          .reserved17 = kNothing,
          .reserved18 = kNothing,
          .DrawsCursor = [](MouseDriverProtocol*) EFIAPI { return false; },
          .Idle = kNothing};
}
