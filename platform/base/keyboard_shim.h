// What the firmware's on-screen keyboard is given in place of the screen and the pointer: a
// graphics output whose pixels go to a window of ours, and a copy of the pointer that answers only
// while the pointer is over the keyboard. There is one keyboard, so there is one shim.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/protocols/mouse_driver.h"
#include "platform/protocols/on_screen_keyboard.h"
#include "platform/uefi/graphics_output.h"

// The window that shows the keyboard.
class KeyboardWindowPort {
 public:
  // The keyboard's Blt, with packed rows. A null buffer on the way to the screen takes the keyboard
  // off it.
  virtual Status Blt(efi::BltPixel* buffer, efi::BltOperation operation, size_t source_x,
                     size_t source_y, size_t destination_x, size_t destination_y, size_t width,
                     size_t height) = 0;
  // Whether the pointer at this point of the screen is the keyboard's.
  virtual bool OwnsPoint(int32_t x, int32_t y) = 0;

 protected:
  ~KeyboardWindowPort() = default;
};

// Hands `keyboard` the stand-ins for `screen` and `mouse`, and starts it. Until StopKeyboardShim,
// the stand-ins reach `window`, which must live as long.
void StartKeyboardShim(OnScreenKeyboardProtocol& keyboard, efi::GraphicsOutput& screen,
                       MouseDriverProtocol& mouse, KeyboardWindowPort& window);
// Lets the keyboard read the pointer, or not.
void LendKeyboardThePointer(bool lend);
// Releases the keyboard and takes its graphics output back.
void StopKeyboardShim();
