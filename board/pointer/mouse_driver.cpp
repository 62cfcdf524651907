// The board's mouse-driver protocol. It is there even without a pointing device, because setup
// does not start without it.
#include "platform/protocols/mouse_driver.h"

#include "board/pointer/inert_mouse_driver.h"
#include "board/pointer/pointer_queue.h"
#include "board/pointer/usb_tablet.h"
#include "board/support/board_settings.h"
#include "platform/base/debug.h"
#include "platform/base/events.h"
#include "platform/base/protocols.h"
#include "platform/runtime/image_main.h"

namespace {

struct Axis {
  int32_t start;
  int32_t length;

  int32_t PixelAt(int32_t fraction) const {
    return start + static_cast<int32_t>(int64_t{fraction} * length / kPointerRange);
  }
};

struct Mouse {
  PointerQueue queue;
  Axis horizontal{0, 1024};
  Axis vertical{0, 768};
};

Mouse mouse;

// Setup acts on the buttons in the poll that reads them. So a key or move that a test sends after
// seeing this line comes after the press or release has had its effect.
struct TakenTrace {
  bool enabled = false;
  MouseButtonCode last_code = MouseButtonCode::None;
} taken_trace;

void TraceTaken(MouseButtonCode code) {
  if (!taken_trace.enabled || code == taken_trace.last_code) return;
  taken_trace.last_code = code;
  DebugPrint("trace: buttons taken: %d\n", code);
}

Status EFIAPI Poll(MouseDriverProtocol* /*self*/) {
  const RaisedTpl no_reports(efi::Tpl::Notify);
  mouse.queue.Advance();
  return Status::Success;
}

// Clicks that were meant for another screen must not act on the new one.
Status EFIAPI Start(MouseDriverProtocol* /*self*/) {
  const RaisedTpl no_reports(efi::Tpl::Notify);
  mouse.queue.SkipToLatest();
  return Status::Success;
}

Status EFIAPI SetBounds(MouseDriverProtocol* self, int32_t left, int32_t top, int32_t width,
                        int32_t height) {
  if (width <= 0 || height <= 0) return Status::InvalidParameter;
  mouse.horizontal = {left, width};
  mouse.vertical = {top, height};
  return Start(self);
}

Status EFIAPI GetPosition(MouseDriverProtocol* /*self*/, int32_t* x, int32_t* y, int32_t* z) {
  if (!x || !y) return Status::InvalidParameter;
  *x = mouse.horizontal.PixelAt(mouse.queue.Current().x);
  *y = mouse.vertical.PixelAt(mouse.queue.Current().y);
  if (z) *z = 0;
  return Status::Success;
}

Status EFIAPI GetButtons(MouseDriverProtocol* /*self*/, MouseButtonCode* code) {
  if (!code) return Status::InvalidParameter;
  *code = mouse.queue.Current().code;
  TraceTaken(*code);
  return Status::Success;
}

constexpr MouseDriverProtocol kProtocol = [] {
  MouseDriverProtocol protocol = InertMouseDriver();
  protocol.Poll = Poll;
  protocol.SetBounds = SetBounds;
  protocol.Start = Start;
  protocol.GetPosition = GetPosition;
  protocol.GetButtons = GetButtons;
  return protocol;
}();

}  // namespace

Status ImageMain(efi::Handle image) {
  taken_trace.enabled = BoardSetting("trace").has_value();
  if (const Status status = InstallProtocol(image, kProtocol); IsError(status)) return status;
  WatchUsbTablets(mouse.queue);
  return Status::Success;
}
