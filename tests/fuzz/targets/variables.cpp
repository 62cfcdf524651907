// What the operating system or another driver can hand us as a variable or as its value.
#include "engine/boot/legacy_order.h"
#include "engine/boot/option_formats.h"
#include "engine/security/signature_lists.h"
#include "engine/strings/device_path_text.h"
#include "engine/values/config_string.h"
#include "engine/values/nv_store.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

// Runs one input through the parsers of boot options, signature lists, device paths, variable
// stores and configuration strings; the results are dropped, as only the parsing matters.
constexpr Guid kStoreGuid{};

void ReadConfigString(ByteView input) {
  // Each byte becomes one UTF-16 unit, so no unit goes above 0xFF.
  const std::u16string response(input.begin(), input.end());
  ReadConfigName(response, kStoreGuid);
  for (const bool name_value : {false, true}) ValidateConfigResponse(response, name_value);
  Bytes range(16);
  for (const size_t offset : {0, 5}) ParseConfigResponseValue(response, offset, range);
  for (const size_t width : {1, 8, 20}) DecodeNameValue(response, u"Name", width);
}

}  // namespace

void FuzzVariables(ByteView input) {
  ParseBootOption(input);
  ParseKeyOption(input);
  LegacyOrder::Read(input);
  ParseSignatureLists(input);
  if (const auto path = DevicePath::Parse(input)) DevicePathToShortText(*path);
  // Copying the value makes every byte of the view that was found be read.
  if (const auto data = NvGetVariable(input, u"Setup", kStoreGuid)) ToVector(*data);
  ReadConfigString(input);
}
