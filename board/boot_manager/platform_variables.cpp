#include "board/boot_manager/platform_variables.h"

#include <array>

#include "forms/setup_forms_bytes.h"
#include "platform/base/variables.h"
#include "platform/protocols/engine_variables.h"

namespace {

using setup_forms::SIBoardItemControlBytes;

// The switches of the board item control that are on. HideLogo stays off, which keeps the maker's
// badge on the pages.
constexpr NamedBytes<SIBoardItemControlBytes> kShownItems[] = {
    SIBoardItemControlBytes::kBootMenuKey, SIBoardItemControlBytes::kKeyHint,
    SIBoardItemControlBytes::kMasterPasswordStatus, SIBoardItemControlBytes::kInternetUpdate};

void CreateIfMissing(std::u16string_view name, const Guid& vendor, ByteView data) {
  if (!ReadVariableCopy(name, vendor)) WriteVariable(name, vendor, efi::kVariableNvBs, data);
}

}  // namespace

void CreatePlatformVariables() {
  CreateIfMissing(EngineSetup::kName, EngineSetup::kGuid,
                  BytesOf(EngineSetup{.logo_mode = LogoMode::Logo}));

  std::array<uint8_t, SIBoardItemControlBytes::kSize> items{};
  for (const auto item : kShownItems) items[item.offset] = 1;
  CreateIfMissing(kBoardItemControlName, kBoardItemControlGuid, items);
}
