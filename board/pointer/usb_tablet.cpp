/*
 * Finds tablets among the USB interfaces and turns their interrupt reports into pointer states.
 * WatchUsbTablets scans once by hand, and StartNewTablets runs again when an interface arrives.
 * Each tablet it starts gets a marker on its handle and from then on delivers to OnReport, which
 * decodes a report and hands it to the queue. The queue's address stays with the transfers, so the
 * queue must outlive them.
 */
#include "board/pointer/usb_tablet.h"

#include <algorithm>

#include "board/support/board_settings.h"
#include "platform/base/byte_reader.h"
#include "platform/base/debug.h"
#include "platform/base/events.h"
#include "platform/base/protocols.h"
#include "platform/uefi/usb.h"

namespace {

// Marks the interfaces that are being read.
constexpr Guid kTabletInUse = "B6F20A94-3D71-4C5E-8A2B-94E7D1C0F583"_guid;

// The report's layout is known for this device only; its keyboard and mouse share the ids.
constexpr uint16_t kVendorId = 0x0627;
constexpr uint16_t kProductId = 0x0001;
constexpr uint8_t kHumanInterfaceClass = 3;
constexpr uint8_t kNoBootProtocol = 0;

constexpr uint8_t kLeftButton = 1;
constexpr uint8_t kRightButton = 2;
constexpr uint8_t kMiddleButton = 4;

// A state carries one code, so of several held buttons the first in this order counts: 6, right
// and middle, gives Right.
MouseButtonCode CodeOf(uint8_t buttons) {
  if (buttons & kLeftButton) return MouseButtonCode::Left;
  if (buttons & kRightButton) return MouseButtonCode::Right;
  return buttons & kMiddleButton ? MouseButtonCode::Middle : MouseButtonCode::None;
}

// When the tablet's reports came, beside the mouse driver's line for when setup took them: the log
// then shows how far setup's polls are behind.
struct ButtonTrace {
  bool enabled = false;
  MouseButtonCode last_code = MouseButtonCode::None;
} button_trace;

void TraceButtons(MouseButtonCode code) {
  if (!button_trace.enabled || code == button_trace.last_code) return;
  button_trace.last_code = code;
  DebugPrint("trace: buttons read: %d\n", code);
}

Status EFIAPI OnReport(void* data, size_t size, void* queue, uint32_t transfer_error) {
  if (transfer_error != 0 || !data) return Status::DeviceError;
  ByteReader in({static_cast<const uint8_t*>(data), size});
  PointerState state;
  state.code = CodeOf(in.U8());
  // The cap keeps the pointer on the screen: at a width of 1024, 0x7FFF maps to pixel 1023, but
  // 0x8000 would map to 1024.
  state.x = std::min<int32_t>(in.U16(), kPointerRange - 1);
  state.y = std::min<int32_t>(in.U16(), kPointerRange - 1);
  const auto notches = in.Read<int8_t>();
  // One check after the last read covers all six bytes, so a short report never reaches the queue.
  if (in.Ok()) static_cast<PointerQueue*>(queue)->Report(state, notches);
  TraceButtons(state.code);
  return Status::Success;
}

bool IsTablet(efi::UsbIo& usb) {
  efi::UsbDeviceDescriptor device{};
  efi::UsbInterfaceDescriptor interface{};
  return !IsError(usb.GetDeviceDescriptor(&usb, &device)) &&
         !IsError(usb.GetInterfaceDescriptor(&usb, &interface)) && device.vendor_id == kVendorId &&
         device.product_id == kProductId && interface.interface_class == kHumanInterfaceClass &&
         interface.interface_subclass == kNoBootProtocol;
}

void EFIAPI StartNewTablets(efi::Event /*event*/, void* queue) {
  for (efi::Handle handle : LocateHandles(efi::UsbIo::kGuid)) {
    auto* usb = HandleProtocol<efi::UsbIo>(handle);
    efi::UsbEndpointDescriptor endpoint{};
    // Every arrival scans all handles again. Without the marker, a running tablet would be started
    // twice.
    if (!usb || HasProtocol(handle, kTabletInUse) || !IsTablet(*usb) ||
        IsError(usb->GetEndpointDescriptor(usb, 0, &endpoint))) {
      continue;
    }
    const Status status = usb->AsyncInterruptTransfer(
        usb, endpoint.address, true, endpoint.interval, endpoint.max_packet_size, OnReport, queue);
    DebugPrint("pointer: starting the tablet: %r\n", status);
    // A tablet that failed to start stays unmarked and is tried again at the next arrival.
    if (!IsError(status)) InstallProtocol(handle, kTabletInUse, nullptr);
  }
}

}  // namespace

void WatchUsbTablets(PointerQueue& queue) {
  button_trace.enabled = BoardSetting("trace").has_value();
  // An arrival between the start of a tablet and its marking could start it a second time.
  const RaisedTpl no_arrivals(efi::Tpl::Callback);
  efi::Event arrival = nullptr;
  WatchProtocol(arrival, efi::UsbIo::kGuid, StartNewTablets, &queue);
  StartNewTablets(arrival, &queue);
}
