// Progress, errors and debug text, all reported as status codes.
#pragma once

#include "platform/base/format.h"
#include "platform/uefi/status_code.h"

// Does nothing on firmware that takes no status codes.
void ReportStatusCode(uint32_t type, uint32_t value, const efi::StatusCodeData* data = nullptr);
inline void ReportProgressCode(uint32_t value) {
  ReportStatusCode(efi::kProgressCode, value);
}

// Reports the text as it is, cut to 511 characters. It allocates nothing.
void ReportDebugText(std::string_view text);

// One message, ending in a line feed. Secrets never go here.
template <typename... Arguments>
void DebugPrint(std::string_view format, const Arguments&... arguments) {
  ReportDebugText(Format(format, arguments...));
}

// For a broken invariant or exhausted memory: reports the reason and stops the machine.
[[noreturn]] void Panic(std::string_view reason);
