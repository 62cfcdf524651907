#include "platform/base/debug.h"

#include "platform/base/protocols.h"

namespace {

constexpr size_t kMaxDebugText = 511;
constexpr uint32_t kBootServiceDriverCode = 0x03050000;

}  // namespace

void ReportStatusCode(uint32_t type, uint32_t value, const efi::StatusCodeData* data) {
  if (const auto* reporter = LocateProtocol<efi::StatusCodeReporter>()) {
    reporter->ReportStatusCode(type, value, 0, nullptr, data);
  }
}

void ReportDebugText(std::string_view text) {
  char terminated[kMaxDebugText + 1];
  terminated[text.copy(terminated, kMaxDebugText)] = 0;
  using Record = efi::StatusCodeString;
  const Record record{
      {sizeof(record.header), sizeof(Record) - sizeof(record.header), Record::kDataType},
      Record::kAscii,
      terminated,
      0};
  ReportStatusCode(efi::kDebugCode, kBootServiceDriverCode, &record.header);
}

void Panic(std::string_view reason) {
  ReportDebugText("Panic: ");
  ReportDebugText(reason);
  ReportDebugText("\n");
  __builtin_trap();
}
