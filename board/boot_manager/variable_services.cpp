#include "board/boot_manager/variable_services.h"

#include <utility>

#include "board/boot_manager/log.h"
#include "board/support/board_variables.h"
#include "board/support/exit_boot_services.h"
#include "platform/base/debug.h"
#include "platform/base/text.h"
#include "platform/base/variables.h"

namespace {

constexpr char kLanguageCodes[] = "en-US;fr-FR;zh-cht;chs;ja-JP;de-DE;es-ES;ru-RU;ko-KR";
constexpr char kDefaultLanguage[] = "en-US";
constexpr uint16_t kDefaultTimeoutSeconds = 5;
constexpr size_t kMaxTracedSize = 128;

constexpr std::u16string_view kTimeout = u"Timeout";
constexpr std::u16string_view kPlatformLang = u"PlatformLang";

efi::RuntimeServices original;

std::u16string_view GlobalName(const char16_t* name, const Guid* vendor) {
  return vendor && *vendor == efi::kGlobalVariableGuid ? TextOrEmpty(name) : u"";
}

std::u16string NameOfCopy(std::u16string_view name) {
  return Format(u"Kept%s", name);
}

// Non-volatile variables can be read from the flash image.
void TraceVolatileWrite(const char16_t* name, const Guid& vendor, uint32_t attributes,
                        ByteView data) {
  if (!IsTracing() || (attributes & efi::kVariableNonVolatile) || data.size() > kMaxTracedSize)
    return;
  Trace(Format("variable %g %s %x [%a]", vendor, name, attributes, HexDigits(data)));
}

Status EFIAPI GetVariable(const char16_t* name, const Guid* vendor, uint32_t* attributes,
                          size_t* size, void* data) {
  if (GlobalName(name, vendor) != u"PlatformLangCodes" || !size) {
    return original.GetVariable(name, vendor, attributes, size, data);
  }
  if (attributes) *attributes = efi::kVariableBsRt;
  if (std::exchange(*size, sizeof(kLanguageCodes)) < sizeof(kLanguageCodes)) {
    return Status::BufferTooSmall;
  }
  if (!data) return Status::InvalidParameter;
  std::memcpy(data, kLanguageCodes, sizeof(kLanguageCodes));
  return Status::Success;
}

Status EFIAPI SetVariable(const char16_t* name, const Guid* vendor, uint32_t attributes,
                          size_t size, const void* data) {
  const std::u16string_view global = GlobalName(name, vendor);
  if (global == u"OsIndicationsSupported") return Status::Success;

  const Status status = original.SetVariable(name, vendor, attributes, size, data);
  if (IsError(status)) return status;
  const ByteView bytes(static_cast<const uint8_t*>(data), attributes != 0 ? size : 0);
  TraceVolatileWrite(name, *vendor, attributes, bytes);
  if (global == kTimeout || global == kPlatformLang) {
    WriteVariable(NameOfCopy(global), kBoardVariableGuid, efi::kVariableNvBs, bytes);
  }
  return status;
}

void Install(decltype(original.GetVariable) get, decltype(original.SetVariable) set) {
  efi::RuntimeServices& services = RuntimeServices();
  services.GetVariable = get;
  services.SetVariable = set;
  UpdateTableCrc(services.header);
}

void EFIAPI Unwrap(efi::Event, void*) {
  Install(original.GetVariable, original.SetVariable);
}

void Restore(std::u16string_view name, ByteView default_value) {
  const auto copy = ReadVariableCopy(NameOfCopy(name), kBoardVariableGuid);
  const Status status = WriteVariable(name, efi::kGlobalVariableGuid, efi::kVariableNvBsRt,
                                      copy ? *copy : default_value);
  if (IsError(status)) DebugPrint("board: cannot restore %s: %r\n", name, status);
}

}  // namespace

void WrapVariableServices() {
  Restore(kTimeout, BytesOf(kDefaultTimeoutSeconds));
  Restore(kPlatformLang, BytesOf(kDefaultLanguage));

  original = RuntimeServices();
  Install(GetVariable, SetVariable);
  OnExitBootServices(Unwrap);
}
