// What the widgets need from the front end.
#include "frontend/dialogs/message_box.h"
#include "frontend/items/item_events.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/modal_dialog.h"
#include "frontend/items/pages.h"
#include "widgets/front_end_services.h"

#include "engine/strings/hii_strings.h"

namespace {

// In the order of WidgetText.
constexpr StringId kWidgetTexts[] = {
    StringId::Sunday,       StringId::Monday,
    StringId::Tuesday,      StringId::Wednesday,
    StringId::Thursday,     StringId::Friday,
    StringId::Saturday,     StringId::SwitchOn,
    StringId::SwitchOff,    StringId::LedOn,
    StringId::LedOff,       StringId::PickerSet,
    StringId::Cancel,       StringId::FanPointTemperature,
    StringId::FanPointDuty,
};
static_assert(std::size(kWidgetTexts) == static_cast<size_t>(WidgetText::FanPointDuty) + 1);

PageItem* FindShownItem(UserId id) {
  PageItem* page = Pages().last_shown_page.Get();
  return page ? FindItemByUserId(*page, id) : nullptr;
}

}  // namespace

void ReportInvalidInputRange(uint64_t user_id) {
  PagePlace place = PagePlace::Shown();
  if (const PageItem* item = FindShownItem(user_id)) place.record = item->record;
  RunMessageBox(kInvalidInputRangeMessage);
  place.Show();
}

bool TakesPasswordText(uint64_t user_id) {
  const PageItem* item = FindShownItem(user_id);
  return item && item->Is(ItemType::PasswordEntry);
}

bool OfferChosenRowToDialog(uint32_t row) {
  DialogState& dialog = Dialog();
  dialog.chosen_row = static_cast<uint16_t>(row);
  if (!dialog.open) return false;
  dialog.confirmed = true;
  EndModalLoop();
  return true;
}

void RefreshPageBackdrop() {
  const Ref<PageItem> page = Pages().current_page.Lock();
  if (!page) return;
  for (const Ref<PageItem>& item : page->children) {
    if (item->widget_type != WidgetType::Image) continue;
    item->Raise(Dirty::State);
    return ProcessItemUpdates(*page);
  }
}

std::u16string TranslatedText(WidgetText text) {
  return EngineString(kWidgetTexts[static_cast<size_t>(text)]);
}
