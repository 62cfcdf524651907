// The board's pointer driver as the graphics runtime's source of pointer samples.
#pragma once

#include "gfx/canvas/geometry.h"
#include "gfx/input/pointer.h"
#include "platform/protocols/mouse_driver.h"

class CPointerSource final : public PointerSampleSource {
 public:
  // Sets the driver up for a screen of this size, and releases it at the end.
  CPointerSource(MouseDriverProtocol& mouse, int width, int height);
  ~CPointerSource();
  CPointerSource(const CPointerSource&) = delete;
  CPointerSource& operator=(const CPointerSource&) = delete;

  Status ReadPointerState(PointerSample& sample) override;

 private:
  Point PollPosition();
  MouseButtonCode ReadButtons();

  MouseDriverProtocol& mouse_;
  Point last_position_;
  MouseButtonCode last_code_ = MouseButtonCode::None;
};

// For the time that another program has the machine.
void PausePointerDriver(MouseDriverProtocol& mouse);
void ResumePointerDriver(MouseDriverProtocol& mouse);

// The arguments of the driver's SetMode.
inline constexpr uint32_t kPointerModeOff = 0;
inline constexpr uint32_t kPointerModeSetup = 2;
