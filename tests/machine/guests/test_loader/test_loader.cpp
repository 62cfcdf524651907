// Stands in for an operating system's loader: logs what it is handed and returns. With the optional
// data "fail" it returns an error.

#include <numeric>

#include "platform/base/debug.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/base/variables.h"
#include "platform/protocols/engine_variables.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/loaded_image.h"

namespace {

constexpr size_t kRootPointerSize = 36;
constexpr size_t kXsdtAddressOffset = 24;
constexpr size_t kTableLengthOffset = 4;
constexpr size_t kTableHeaderSize = 36;

struct BootGraphicsTable {
  uint8_t header[kTableHeaderSize];
  uint16_t version;
  uint8_t status;
  uint8_t image_type;
  const uint8_t* bitmap;
  uint32_t x;
  uint32_t y;
};
constexpr size_t kOemIdOffset = 10;
constexpr size_t kOemIdSize = 6;
constexpr size_t kBitmapHeaderSize = 54;
constexpr size_t kBitmapWidthOffset = 18;
constexpr size_t kBitmapHeightOffset = 22;

void LogVariables() {
  for (const auto& [name, vendor] : ListVariables()) {
    for (const char16_t* wanted : {u"BootOrder", u"BootNext", kBootFlowName, u"BootManager",
                                   u"SystemAccess", u"OsIndications", u"SecureBoot"}) {
      if (name != wanted) continue;
      DebugPrint("loader: %s [%a]\n", name,
                 HexDigits(ReadVariableCopy(name, vendor).value_or(Bytes())));
    }
  }
}

ByteView AcpiTableAt(const uint8_t* table) {
  return {table, *LoadAt<uint32_t>({table, kTableHeaderSize}, kTableLengthOffset)};
}

void LogBootGraphics(ByteView bytes) {
  const auto table = LoadAt<BootGraphicsTable>(bytes, 0);
  if (!table) return;
  const ByteView bitmap(table->bitmap, table->bitmap ? kBitmapHeaderSize : 0);
  DebugPrint("loader: BGRT size %d sum %d oem %a status %d image %dx%d at %d,%d\n", bytes.size(),
             std::accumulate(bytes.begin(), bytes.end(), uint8_t{0}),
             AsciiFromBytes(bytes.subspan(kOemIdOffset, kOemIdSize)), table->status,
             LoadAt<int32_t>(bitmap, kBitmapWidthOffset).value_or(0),
             LoadAt<int32_t>(bitmap, kBitmapHeightOffset).value_or(0), table->x, table->y);
}

void LogAcpiTables() {
  const auto* root = static_cast<const uint8_t*>(FindConfigurationTable(efi::kAcpi20TableGuid));
  if (!root) return;
  const ByteView xsdt =
      AcpiTableAt(*LoadAt<const uint8_t*>({root, kRootPointerSize}, kXsdtAddressOffset));
  for (const uint8_t* address : ToElements<const uint8_t*>(xsdt.subspan(kTableHeaderSize))) {
    const ByteView table = AcpiTableAt(address);
    if (AsciiFromBytes(table.first(4)) == "BGRT") LogBootGraphics(table);
  }
}

}  // namespace

Status ImageMain(efi::Handle image) {
  const auto* self = HandleProtocol<efi::LoadedImage>(image);
  const ByteView data(static_cast<const uint8_t*>(self->load_options), self->load_options_size);
  const auto current = ReadVariableAs<uint16_t>(u"BootCurrent", efi::kGlobalVariableGuid);
  DebugPrint("loader: started as %a with data [%a]\n",
             current ? Format("Boot%04X", *current) : "no option", HexDigits(data));
  LogVariables();
  LogAcpiTables();
  DebugPrint("loader: returning\n");
  return AsciiFromBytes(data) == "fail" ? Status::Aborted : Status::Success;
}
