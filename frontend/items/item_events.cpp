#include "frontend/items/item_events.h"

#include "frontend/items/date_fields.h"
#include "frontend/items/item_actions.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/modal_dialog.h"
#include "frontend/items/own_items.h"
#include "frontend/items/pages.h"
#include "frontend/items/timed_refresh.h"
#include "frontend/items/value_changes.h"
#include "frontend/session/form_exits.h"
#include "frontend/session/hot_keys.h"
#include "gfx/runtime/graphics_runtime.h"
#include "platform/uefi/console.h"
#include "widgets/controls/edit_box.h"
#include "widgets/widget_event.h"

namespace {

using Kind = ItemEvent::Kind;

void Notify(PageItem& item, Kind kind) {
  item.record->handler(*item.record, {kind});
}

void NotifyIf(bool wanted, PageItem& item, Kind kind) {
  if (wanted) Notify(item, kind);
}

bool IsOnShow(PageItem& item) {
  return Pages().last_shown_page == &item.Root();
}

void OnActivate(PageItem& item, ByteView value) {
  // From a container this is an Enter that nothing took.
  if (IsPageRoot(item.record->type) || item.Is(ItemType::Ticker)) return;
  if (item.record->IsQuestion()) return CommitQuestion(item, value);
  ActivateOwnItem(item, value);
}

void OnDismiss(PageItem& item) {
  const ItemRecord& record = *item.record;
  if (record.ControlOfType(ControlType::Date) || record.ControlOfType(ControlType::Time)) {
    RefreshCurrentPage();
  }
  // One Esc climbs through every container around the focus, and an inner one may have acted on it.
  if (!IsOnShow(item)) return;

  switch (record.type) {
    case ItemType::ClosableRoot:
    case ItemType::KeyRoot:
    case ItemType::BrowserList:
      return Notify(item, Kind::Dismiss);
    case ItemType::AdvancedRoot:
      return EscapeFromForm();
    case ItemType::DialogRoot:
    case ItemType::QuietRoot:
    case ItemType::List:
      return DismissDialog();
    default:
      if (IsPageShown(Pages().selection_popup)) DismissDialog();
  }
}

void RefreshFormOnTick() {
  const Ref<PageItem> form = Pages().current_form_page.Lock();
  if (form && !TimedRefresh().picker_open && RefreshTimedItems(*form)) UpdateCurrentPage();
}

void OnTimer(PageItem& item, ByteView value) {
  if (const std::optional<PickerPanel> panel = LoadAt<PickerPanel>(value, 0)) {
    TimedRefresh().picker_open = *panel == PickerPanel::Opened;
    return;
  }
  if (!IsOnShow(item)) return;
  if (item.Is(ItemType::AdvancedRoot)) return RefreshFormOnTick();
  NotifyIf(
      item.Is(ItemType::Ticker) || item.Is(ItemType::PageRoot) || item.Is(ItemType::DialogRoot),
      item, Kind::Tick);
}

void RememberFocus(PageItem& container, ByteView value) {
  const PageItem* focused = FindItemByUserId(container, LoadUnsigned(value));
  if (focused) Pages().current_record = focused->record;
}

void FocusValueOfRow(const PageItem& prompt) {
  if (!prompt.parent || !prompt.parent->Is(ItemType::Row) || !prompt.View()) return;
  if (CView* value = prompt.View()->FindNextFocusable(prompt.View())) {
    Graphics().input.BroadcastSetFocus(value);
  }
}

Status OnPasswordKey(ItemRecord& entry, ControlAction action, ByteView value) {
  const char16_t character = LoadAt<char16_t>(value, 0).value_or(0);
  const bool printable = character >= u' ' && character <= u'~';
  if (!printable && action != ControlAction::Backspace) return kDropPasswordCharacter;
  return EditPasswordEntry(entry, character, action) ? Status::Success : kDropPasswordCharacter;
}

void OnUnhandledKey(PageItem& item) {
  // The containers inside a page pass the key on to its root, so that it acts only once.
  if (item.parent || !IsOnShow(item)) return;
  const KeyRecord key = Graphics().input.key;
  NotifyIf(item.Is(ItemType::KeyRoot), item, Kind::Key);
  const bool hot_keys_on =
      !item.Is(ItemType::KeyRoot) && !item.Is(ItemType::QuietRoot) && !Dialog().open;
  if (hot_keys_on || key.scan_code == efi::kScanF12) DispatchHotKey(key);
}

// A key that a container left, or one typed into a password box. Enter and Esc that a container
// left act as a commit and a dismiss do.
Status OnKey(PageItem& item, ControlAction key, ByteView value) {
  if (key == ControlAction::Select) {
    OnActivate(item, value);
  } else if (key == ControlAction::Abort) {
    OnDismiss(item);
  } else if (item.record->ControlOfType(ControlType::Password)) {
    return OnPasswordKey(*item.record, key, value);
  } else {
    OnUnhandledKey(item);
  }
  return Status::Success;
}

}  // namespace

Status HandleItemEvent(PageItem& item, WidgetReport report, ByteView value) {
  if (const std::optional<ControlAction> key = report.Key()) {
    return OnKey(item, *key, value);
  }
  const bool hovers = item.Is(ItemType::TooltipButton) || item.Is(ItemType::Switch);
  switch (*report.Event()) {
    case WidgetEvent::Commit:
      OnActivate(item, value);
      break;
    case WidgetEvent::Dismiss:
      OnDismiss(item);
      break;
    case WidgetEvent::Timer:
      OnTimer(item, value);
      break;
    case WidgetEvent::TileFocus:
      NotifyIf(item.Is(ItemType::Row) || item.Is(ItemType::TreeItem), item,
               value.empty() ? Kind::FocusGained : Kind::FocusLost);
      break;
    case WidgetEvent::FocusGained:
      NotifyIf(item.Is(ItemType::FocusButton), item, Kind::FocusGained);
      break;
    case WidgetEvent::FocusLost:
      NotifyIf(item.Is(ItemType::FocusButton), item, Kind::FocusLost);
      break;
    case WidgetEvent::PointerEntered:
      NotifyIf(hovers, item, Kind::PointerEntered);
      break;
    case WidgetEvent::PointerLeft:
      NotifyIf(hovers, item, Kind::PointerLeft);
      break;
    case WidgetEvent::FocusedControl:
      RememberFocus(item, value);
      break;
    case WidgetEvent::EditStarted:
      NotifyIf(IsDateField(item.record->type), item, Kind::EditStarted);
      break;
    case WidgetEvent::LabelClicked:
      FocusValueOfRow(item);
      break;
  }
  return Status::Success;
}

UserId UserIdOf(const PageItem& item) {
  return reinterpret_cast<uintptr_t>(item.record.Get());
}

PageItem* FindItemByUserId(PageItem& root, UserId id) {
  return FindItem(root, [&](const PageItem& item) { return UserIdOf(item) == id; });
}
