// The board's pointer driver. Users may copy the table, so an operation must not rely on `self`.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"

// A button shows for as long as it is held, a wheel notch for one poll.
enum class MouseButtonCode : uint32_t {
  None = 0,
  Right = 1,
  Middle = 4,
  Left = 6,
  WheelUp = 7,
  WheelDown = 10
};

struct MouseDriverProtocol {
  static constexpr Guid kGuid = "C7A7030C-C3D8-45EE-BED9-5D9E76762953"_guid;

  using Operation = Status(EFIAPI*)(MouseDriverProtocol* self);
  using Setting = Status(EFIAPI*)(MouseDriverProtocol* self, uint32_t value);

  uint8_t present;
  // Takes the next report; GetPosition and GetButtons answer from it.
  Operation Poll;
  Status(EFIAPI* SetBounds)(MouseDriverProtocol* self, int32_t left, int32_t top, int32_t width,
                            int32_t height);
  Operation Start;
  Operation Stop;
  Operation reserved5;
  Status(EFIAPI* GetPosition)(MouseDriverProtocol* self, int32_t* x, int32_t* y, int32_t* z);
  Operation reserved7;
  Setting SetSpeed;
  Status(EFIAPI* GetButtons)(MouseDriverProtocol* self, MouseButtonCode* code);
  Operation reserved10;
  Operation reserved11;
  Operation Release;
  Operation reserved13;
  Operation reserved14;
  Operation reserved15;
  Setting SetMode;
  Operation reserved17;
  Operation reserved18;
  // Whether the driver draws a cursor of its own.
  bool(EFIAPI* DrawsCursor)(MouseDriverProtocol* self);
  // Called at the end of every pass of setup's main loop.
  Operation Idle;
};

static_assert(offsetof(MouseDriverProtocol, GetPosition) == 6 * sizeof(void*));
static_assert(offsetof(MouseDriverProtocol, GetButtons) == 9 * sizeof(void*));
static_assert(offsetof(MouseDriverProtocol, Release) == 12 * sizeof(void*));
static_assert(offsetof(MouseDriverProtocol, SetMode) == 16 * sizeof(void*));
static_assert(sizeof(MouseDriverProtocol) == 21 * sizeof(void*));
