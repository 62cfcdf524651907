#include "board/boot_manager/platform_variables.h"

#include <array>

#include "platform/base/variables.h"
#include "platform/protocols/engine_variables.h"

namespace {

// The switches of the board item control that are on. Byte 9 stays off, which keeps the maker's
// badge on the pages.
constexpr size_t kBootMenuKeyItem = 1;
constexpr size_t kKeyHintItem = 7;
constexpr size_t kMasterPasswordStatusItem = 21;
constexpr size_t kInternetUpdateItem = 24;
constexpr size_t kBoardItemCount = 29;

void CreateIfMissing(std::u16string_view name, const Guid& vendor, ByteView data) {
  if (!ReadVariableCopy(name, vendor)) WriteVariable(name, vendor, efi::kVariableNvBs, data);
}

}  // namespace

void CreatePlatformVariables() {
  CreateIfMissing(EngineSetup::kName, EngineSetup::kGuid,
                  BytesOf(EngineSetup{.logo_mode = LogoMode::Logo}));

  std::array<uint8_t, kBoardItemCount> items{};
  for (const size_t item :
       {kBootMenuKeyItem, kKeyHintItem, kMasterPasswordStatusItem, kInternetUpdateItem}) {
    items[item] = 1;
  }
  CreateIfMissing(kBoardItemControlName, kBoardItemControlGuid, items);
}
