// A keyboard that is worked with the pointer. Setup gives it a graphics output to draw on and a
// pointer to read; how its keys reach the console input is its own business.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/protocols/mouse_driver.h"
#include "platform/uefi/graphics_output.h"

enum class KeyboardLayout : uint32_t { None = 0, Numeric = 1, Text = 3 };

struct OnScreenKeyboardProtocol {
  static constexpr Guid kGuid = "96FD60F3-0BC8-4A11-84F1-2EB1CB5BA5A3"_guid;

  using Self = OnScreenKeyboardProtocol;
  using Operation = Status(EFIAPI*)(Self* self);

  Operation Start;
  Operation reserved1;
  Operation reserved2;
  Operation Show;
  Operation Hide;
  Operation reserved5;
  Operation reserved6;
  Status(EFIAPI* SetLayout)(Self* self, KeyboardLayout layout);
  Status(EFIAPI* GetSize)(Self* self, uint32_t* width, uint32_t* height);
  // The top left corner on the screen. `anchor` is 0.
  Status(EFIAPI* SetPosition)(Self* self, uint32_t anchor, uint32_t y, uint32_t x);
  Status(EFIAPI* GetPosition)(Self* self, uint32_t anchor, uint32_t* y, uint32_t* x);
  // Called on every poll of the pointer: with null while that is not over the keyboard.
  Status(EFIAPI* SetPointer)(Self* self, MouseDriverProtocol* pointer);
  uint8_t shown;
  Operation Release;
  // Blt takes packed rows. Sending it a null buffer takes the keyboard off the screen.
  Status(EFIAPI* SetGraphicsOutput)(Self* self, efi::GraphicsOutput* output, bool use_it);
  Operation reserved15;
  // Fills a buffer of the keyboard's size, or points `pixels` at one that stays the keyboard's.
  Status(EFIAPI* GetPicture)(Self* self, efi::BltPixel** pixels);
};

static_assert(offsetof(OnScreenKeyboardProtocol, SetLayout) == 7 * sizeof(void*));
static_assert(offsetof(OnScreenKeyboardProtocol, shown) == 12 * sizeof(void*));
static_assert(offsetof(OnScreenKeyboardProtocol, GetPicture) == 16 * sizeof(void*));
