// What an item shows and does: a question of the setup model, or something of the page's own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/records.h"
#include "engine/model/option_lists.h"
#include "frontend/board/live_values.h"
#include "frontend/items/item_handler.h"
#include "gfx/control/control.h"
#include "platform/base/ref.h"
#include "resources/string_ids.h"

struct PageItem;

// Decides what the item's widget shows and which events reach its handler.
enum class ItemType : uint8_t {
  // Labels, buttons, pictures and containers. Shows `text` or else `string`; hears Activate.
  Plain,
  PointerOnly,    // The same, but never takes the focus.
  FocusButton,    // Also hears FocusGained and FocusLost.
  TooltipButton,  // Also hears PointerEntered and PointerLeft.
  Ticker,         // Hears Tick from its widget's own timer, while its page is on show.
  SelfUpdated,    // The page gives the widget its values itself, as for a progress bar.

  // The roots of pages. Keys that nothing took are hot keys, unless said otherwise; F12 always is.
  PageRoot,      // Esc does nothing. Hears Tick once a second.
  AdvancedRoot,  // Esc leaves the form; the tick refreshes the questions that ask for it.
  DialogRoot,    // Esc ends the dialog, or returns to the current page. Hears Tick once a second.
  QuietRoot,     // Esc as in a dialog; no hot keys.
  ClosableRoot,  // Hears Dismiss.
  KeyRoot,       // Hears Dismiss and Key; no hot keys.

  // Lists show `options` with row `value` selected. They hear FillList and Activate.
  List,         // Esc as in a dialog.
  BrowserList,  // Also hears Dismiss.

  // These keep the user's input in the record, then hear Activate.
  Choice,             // A combo box: `value` is the position in `options`. Also hears FillList.
  Switch,             // `value` is 0 or 1. Also hears PointerEntered and PointerLeft.
  TextEntry,          // `text`, of at most `max_length` characters.
  PasswordEntry,      // The same, masked.
  FirstAddressOctet,  // `value`, up to 223.
  AddressOctet,       // `value`, up to 255.
  OrderList,          // `order` holds the ids of the children.
  BootOrderList,      // The same; a new order also becomes Pages().pending_boot_order.

  // The fields of EditedDate(). They hear EditStarted, and Activate once the value is stored.
  Year,
  Month,
  Day,
  Hour,
  Minute,
  Second,

  // These hear Activate.
  FormTab,       // Shows the title of page `page_number`.
  BackButton,    // Shows the title path of page `page_number`.
  BootOption,    // Shows the name of the boot option numbered `value`.
  BootMenuItem,  // Shows `text`; first boots boot-menu item `value`.
  TreeItem,      // Shows the prompt of `control`; a tree node also hears FocusGained.

  // A form, and the list of its rows: `page_number` and `form_id`.
  FormPage,
  FormContainer,

  // The parts of a question's row: `control`.
  Row,  // Hears FocusGained and FocusLost.
  QuestionPrompt,
  QuestionHelp,
  QuestionValue,
  QuestionTitle,  // The prompt, as a widget that always takes the focus.
  LiveValue,      // The hardware's present `live_value`, while form `form_id` shows.
};

constexpr bool IsPageRoot(ItemType type) {
  return type >= ItemType::PageRoot && type <= ItemType::KeyRoot;
}

constexpr bool IsAddressOctet(ItemType type) {
  return type == ItemType::FirstAddressOctet || type == ItemType::AddressOctet;
}

// The addresses from 224 on are multicast or reserved.
constexpr uint16_t MaxAddressOctet(ItemType type) {
  return type == ItemType::FirstAddressOctet ? 223 : 255;
}

struct ItemRecord : RefCounted {
  ~ItemRecord() override;

  // Whether the record is a prompt, value, help or title of `control`, or the row around them.
  bool IsQuestion() const;
  // Null when the record has no control, or one of another type.
  const ControlRecord* ControlOfType(ControlType control_type) const;

  PageItem* item = nullptr;  // The item that owns the record; null once that is gone.
  ItemType type = ItemType::Plain;
  ItemHandler handler;

  StringId string{};                   // Read in the current language at every refresh.
  std::optional<std::u16string> text;  // Wiped when the record goes.
  uint64_t value = 0;
  uint16_t max_length = 0;
  std::vector<std::u16string> options;
  std::vector<uint16_t> order;

  // A copy, which stays safe whatever becomes of the model; once its form set is gone, the item
  // is hidden.
  std::optional<ControlRecord> control;
  QuestionOptions option_list;  // Of a one-of, as its widget shows them.
  uint16_t page_number = 0;
  uint16_t form_id = 0;
  LiveValue live_value;

  ControlState condition = ControlState::Normal;  // As last evaluated.
  Bytes content;                                  // What the widget was last given.
  uint8_t refresh_countdown = 0;                  // In seconds; 0 for no timed refresh.
  uint8_t refresh_interval = 0;                   // 0 takes the control's.
};
