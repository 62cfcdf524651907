#include "frontend/toolbar/led_popup.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "forms/setup_forms_bytes.h"
#include "frontend/items/pages.h"
#include "frontend/session/setup_services.h"
#include "frontend/toolbar/drop_down.h"
#include "platform/protocols/engine_variables.h"

namespace {

constexpr int kPopupWidth = 160;

// Both bytes hold the position of the mode in the list: the popup sets the lighting in sleep to
// the mode that it chooses.
constexpr std::u16string_view kLedDataName = u"SetupLedData";
constexpr auto kModeByte = setup_forms::SetupLedDataBytes::kLightingMode;
constexpr auto kSecondModeByte = setup_forms::SetupLedDataBytes::kLightingInSleep;

// Empty when the board has none.
MutableByteView FindLedData() {
  if (FindVariableByName(kSetupName, kSetupGuid).empty()) return {};
  const MutableByteView data = FindVariableByName(kLedDataName, kSetupGuid);
  return data.size() >= std::max(kModeByte.End(), kSecondModeByte.End()) ? data : MutableByteView();
}

void OnLedModeSelected(ItemRecord& list, const ItemEvent& event) {
  const MutableByteView data = FindLedData();
  if (data.empty()) return;
  if (event.Is(ItemEvent::Kind::FillList)) {
    list.options = {EngineString(StringId::LedOff), EngineString(StringId::LedOn)};
    list.value = data[kModeByte.offset];
  } else if (event.Is(ItemEvent::Kind::Activate)) {
    data[kModeByte.offset] = data[kSecondModeByte.offset] = static_cast<uint8_t>(event.value);
    ShowReloadedValues();
  }
}

}  // namespace

void ShowLedPopup(const PageItem& button) {
  if (!FindLedData().empty()) ShowDropDown(button, kPopupWidth, OnLedModeSelected);
}

void OnF4Key() {
  if (!IsPageShown(Pages().advanced) && !IsPageShown(Pages().iko)) return;
  const PageItem* button = FindItem(*Pages().last_shown_page, [](const PageItem& item) {
    return item.record->string == StringId::LedButton;
  });
  if (button) ShowLedPopup(*button);
}
