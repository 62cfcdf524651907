#include "board/boot_manager/log.h"

#include <array>
#include <charconv>

#include "board/support/board_settings.h"
#include "board/support/exit_boot_services.h"
#include "board/support/ports.h"
#include "platform/base/events.h"
#include "platform/base/protocols.h"
#include "platform/uefi/status_code.h"

namespace {

constexpr uint16_t kDebugConsolePort = 0xE9;  // Reads as its own number.
constexpr uint16_t kSerialDataPort = 0x3F8;
constexpr uint16_t kSerialStatusPort = 0x3FD;
constexpr uint8_t kTransmitterEmpty = 0x20;
constexpr int kMaxTransmitterPolls = 10'000;
constexpr uint32_t kCodeClassMask = 0xFF000000;
constexpr uint32_t kSoftwareClass = 0x03000000;

// Status codes arrive at any task priority, so nothing here allocates.
struct Line {
  std::array<char, 512> characters;
  size_t length = 0;

  std::string_view Text() const { return {characters.data(), length}; }
};

struct Log {
  bool has_debug_console = false;
  bool tracing = false;
  Line current;
  Line previous;
  uint32_t repeats = 0;
} state;

void Send(std::string_view text) {
  for (const uint8_t character : text) {
    if (state.has_debug_console) {
      PortWrite(kDebugConsolePort, character);
      continue;
    }
    for (int polls = 0; polls < kMaxTransmitterPolls; ++polls) {
      if (PortRead8(kSerialStatusPort) & kTransmitterEmpty) break;
    }
    PortWrite(kSerialDataPort, character);
  }
}

void SendLine(std::string_view line) {
  Send(line);
  Send(state.has_debug_console ? "\n" : "\r\n");
}

void SendRepeats() {
  if (state.repeats == 0) return;
  char digits[10];
  Send("(repeated ");
  Send({digits, std::to_chars(digits, std::end(digits), state.repeats).ptr});
  SendLine(" times)");
  state.repeats = 0;
}

// Polling loops log on every pass, so a run of equal lines is folded into a count.
void EndLine() {
  if (state.current.Text() == state.previous.Text()) {
    ++state.repeats;
  } else {
    SendRepeats();
    SendLine(state.current.Text());
    state.previous = state.current;
  }
  state.current.length = 0;
}

void Print(std::string_view text) {
  Line& line = state.current;
  for (const char character : text) {
    if (character != '\n' && character != '\r') line.characters[line.length++] = character;
    const bool ends = character == '\n' || line.length == line.characters.size();
    if (ends && line.length != 0) EndLine();
  }
}

void PrintCode(std::string_view kind, uint32_t value) {
  if ((value & kCodeClassMask) != kSoftwareClass) return;  // OVMF's drivers report every probe.
  Print(kind);
  for (int shift = 28; shift >= 0; shift -= 4) Print({&"0123456789ABCDEF"[value >> shift & 15], 1});
  Print("\n");
}

void PrintDebugText(const efi::StatusCodeData* data) {
  if (!data || data->type != efi::StatusCodeString::kDataType) return;
  const auto& record = *reinterpret_cast<const efi::StatusCodeString*>(data);
  if (record.string_type == efi::StatusCodeString::kAscii && record.text) Print(record.text);
}

Status EFIAPI OnStatusCode(uint32_t type, uint32_t value, uint32_t, const Guid*,
                           const efi::StatusCodeData* data) {
  const RaisedTpl exclusive(efi::Tpl::HighLevel);
  switch (type & efi::kStatusCodeTypeMask) {
    case efi::kProgressCode:
      PrintCode("\nprogress 0x", value);
      break;
    case efi::kErrorCode:
      PrintCode("\nerror 0x", value);
      break;
    default:
      PrintDebugText(data);
  }
  return Status::Success;
}

void EFIAPI StopLog(efi::Event, void* router) {
  Print("\nboard: boot services end\n");
  static_cast<efi::StatusCodeRouter*>(router)->Unregister(OnStatusCode);
}

}  // namespace

void StartLog() {
  state.has_debug_console = PortRead8(kDebugConsolePort) == kDebugConsolePort;
  state.tracing = BoardSetting("trace").has_value();

  auto* router = LocateProtocol<efi::StatusCodeRouter>();
  if (!router) return;
  // At this level the router calls at once; it does not queue.
  router->Register(OnStatusCode, static_cast<size_t>(efi::Tpl::HighLevel));
  OnExitBootServices(StopLog, router);
}

bool IsTracing() {
  return state.tracing;
}

void Trace(std::string_view line) {
  if (!state.tracing) return;
  const RaisedTpl exclusive(efi::Tpl::HighLevel);
  Send("trace: ");
  SendLine(line);
}
