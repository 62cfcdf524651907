#include "frontend/items/own_items.h"

#include <algorithm>

#include "frontend/items/date_fields.h"
#include "frontend/items/item_actions.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/pages.h"
#include "platform/base/text.h"

namespace {

void StoreText(ItemRecord& record, ByteView value) {
  if (record.text) WipeAndFreeString(*record.text);
  record.text =
      Ucs2FromBytes(value.first(std::min(value.size(), record.max_length * sizeof(char16_t))));
}

void StoreValue(ItemRecord& record, ByteView value) {
  const uint64_t number = LoadUnsigned(value);
  if (IsDateField(record.type)) return StoreDateField(EditedDate(), record.type, number);
  switch (record.type) {
    case ItemType::Choice:
    case ItemType::Switch:
      record.value = number;
      if (const Ref<PageItem> page = Pages().last_shown_page.Lock()) RefreshItemTree(*page);
      break;
    case ItemType::TextEntry:
    case ItemType::PasswordEntry:
      StoreText(record, value);
      break;
    case ItemType::FirstAddressOctet:
    case ItemType::AddressOctet:
      record.value = std::min<uint64_t>(number, MaxAddressOctet(record.type));
      break;
    case ItemType::OrderList:
      record.order = ToElements<uint16_t>(value);
      break;
    case ItemType::BootOrderList:
      record.order = ToElements<uint16_t>(value);
      Pages().pending_boot_order = record.order;
      break;
    case ItemType::BootMenuItem:
      BootFromSetup(static_cast<uint16_t>(record.value));
      break;
    default:
      break;
  }
}

}  // namespace

void ActivateOwnItem(PageItem& item, ByteView value) {
  ItemRecord& record = *item.record;
  StoreValue(record, value);
  const bool secret = item.Is(ItemType::PasswordEntry);
  record.handler(record, {.value = secret ? 0 : static_cast<uint32_t>(LoadUnsigned(value))});
}
