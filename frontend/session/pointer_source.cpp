/*
 * Turns the driver's position and button code into samples; away from the on-screen keyboard, one
 * is reported only when something has changed since the last. The constructor configures the
 * driver and takes the first readings, and the destructor releases it. Pausing and resuming work
 * on the driver alone, without a source object.
 */
#include "frontend/session/pointer_source.h"

#include "widgets/controls/on_screen_keyboard.h"

namespace {

constexpr uint32_t kPointerSpeed = 3;

}  // namespace

CPointerSource::CPointerSource(MouseDriverProtocol& mouse, int width, int height) : mouse_(mouse) {
  mouse_.SetBounds(&mouse_, 0, 0, width, height);
  mouse_.SetSpeed(&mouse_, kPointerSpeed);
  mouse_.SetMode(&mouse_, kPointerModeSetup);
  // These first readings are the baseline, so a pointer at rest gives no sample at the start.
  last_position_ = PollPosition();
  last_code_ = ReadButtons();
}

CPointerSource::~CPointerSource() {
  mouse_.Release(&mouse_);
}

Status CPointerSource::ReadPointerState(PointerSample& sample) {
  const Point position = PollPosition();
  // The on-screen keyboard reads the buttons itself.
  const bool over_keyboard = IsPointInKeyboard(position.x, position.y);
  const MouseButtonCode code = over_keyboard ? MouseButtonCode::None : ReadButtons();
  // Over the keyboard each call gives a sample, even with nothing moved, and with no button set.
  if (!over_keyboard && position == last_position_ && code == last_code_) return Status::NotReady;

  last_position_ = position;
  last_code_ = code;
  // The driver gives a single code, so at most one of these flags is true in a sample.
  sample = {.x = position.x,
            .y = position.y,
            .left = code == MouseButtonCode::Left,
            .right = code == MouseButtonCode::Right,
            .middle = code == MouseButtonCode::Middle,
            .wheel_up = code == MouseButtonCode::WheelUp,
            .wheel_down = code == MouseButtonCode::WheelDown};
  return Status::Success;
}

Point CPointerSource::PollPosition() {
  // Starts from the last position, which therefore stands if the driver writes none.
  Point position = last_position_;
  int32_t unused = 0;
  mouse_.Poll(&mouse_);
  mouse_.GetPosition(&mouse_, &position.x, &position.y, &unused);
  return position;
}

MouseButtonCode CPointerSource::ReadButtons() {
  MouseButtonCode code = MouseButtonCode::None;
  mouse_.GetButtons(&mouse_, &code);
  return code;
}

void PausePointerDriver(MouseDriverProtocol& mouse) {
  mouse.Stop(&mouse);
  mouse.Release(&mouse);
}

void ResumePointerDriver(MouseDriverProtocol& mouse) {
  mouse.SetSpeed(&mouse, kPointerSpeed);
  mouse.Start(&mouse);
}
