#include "frontend/dialogs/selection_popup.h"

#include <algorithm>
#include <optional>
#include <span>

#include "engine/base/engine_state.h"
#include "engine/strings/hii_strings.h"
#include "frontend/dialogs/dialog_style.h"
#include "frontend/items/modal_dialog.h"
#include "frontend/items/page_template.h"
#include "frontend/items/pages.h"
#include "frontend/session/confirmed_actions.h"
#include "frontend/session/setup_run.h"
#include "platform/base/scope.h"
#include "widgets/containers/page_container.h"

namespace {

constexpr MessageRecord kNothingToChooseMessage{StringId::Error, StringId::NoValidFile};

enum class Popup { Root = 1, Veil, Band, Title, Legend, Rule, Body, List, Buttons, Ok, Cancel };

// Only a row makes a choice, so both buttons leave without one.
constexpr PageItemTemplate kItems[] = {
    Item(WidgetType::Popup, Popup::Root).As(ItemType::DialogRoot),
    Item(WidgetType::Image, Popup::Veil).In(Popup::Root),
    Item(WidgetType::Tile, Popup::Band).In(Popup::Root),
    Item(WidgetType::Label, Popup::Title).In(Popup::Band),
    Item(WidgetType::Label, Popup::Legend).In(Popup::Band),
    Item(WidgetType::Separator, Popup::Rule).In(Popup::Band),
    Item(WidgetType::Page, Popup::Body).In(Popup::Band),
    Item(WidgetType::ListBox, Popup::List).In(Popup::Body).As(ItemType::List),
    Item(WidgetType::Page, Popup::Buttons).In(Popup::Body),
    Item(WidgetType::Button, Popup::Ok).In(Popup::Buttons).Text(StringId::Ok).Calls(DismissDialog),
    Item(WidgetType::Button, Popup::Cancel)
        .In(Popup::Buttons)
        .Text(StringId::Cancel)
        .Calls(DismissDialog),
};

constexpr LayoutGroup kLayout[] = {
    {Popup::Root, {FullScreen()}},
    {Popup::Veil, {Style(kDialogVeil)}},
    {Popup::Band,
     {Style(kDialogBand),
      On(PropertyId::AutoHeight),
      {PropertyId::PaddingLeft, 256},
      {PropertyId::PaddingTop, 10},
      {PropertyId::VerticalGap, 4}}},
    {Popup::Title, {Style(kDialogTitle), Position(0, 0), Width(512)}},
    {Popup::Legend, {Style(kDialogText), Position(0, 0), Width(512)}},
    {Popup::Rule, {Style(kDialogRule)}},
    {Popup::Body, {Extent(512, 360), {PropertyId::NavigationMode, NavigationMode::Regions}}},
    {Popup::List, {Style(kDialogList)}},
    {Popup::Buttons,
     {Bounds(0, 300, 512, 60), {PropertyId::NavigationMode, NavigationMode::Closed}}},
    {Popup::Ok, {Style(kDialogButton), Position(240, 15)}},
    {Popup::Cancel, {Style(kDialogButton), Position(380, 15)}},
};

struct SelectionState {
  std::optional<ControlRecord> bound_question;
};

struct PopupRecord {
  efi::HiiHandle package;
  uint16_t title;
  uint16_t legend;
  std::vector<uint16_t> rows;

  std::u16string TextOf(uint16_t token) const {
    return token == kNoToken ? u"" : GetHiiString(package, token).value_or(u"");
  }
};

Ref<PageItem> BuildSelectionPopup(const PopupRecord& menu) {
  Ref<PageItem> popup = BuildItemTree(kItems, kLayout);
  SetItemText(*FindItemByCode(*popup, Popup::Title), menu.TextOf(menu.title));
  SetItemText(*FindItemByCode(*popup, Popup::Legend), menu.TextOf(menu.legend));

  ItemRecord& list = *FindItemByCode(*popup, Popup::List)->record;
  list.control = RunState<SelectionState>().bound_question;
  for (const uint16_t token : menu.rows) list.options.push_back(menu.TextOf(token));
  return popup;
}

std::optional<size_t> RunSelectionPopup(const PopupRecord& menu) {
  if (menu.rows.empty()) {
    AskToConfirm(kNothingToChooseMessage, ConfirmedAction::Acknowledge);
    return std::nullopt;
  }

  const PagePlace before = PagePlace::Shown();
  Ref<PageItem> popup = BuildSelectionPopup(menu);
  std::optional<size_t> row;
  {
    const ScopedValue in_front(Pages().selection_popup, popup);
    ShowPage(popup);
    row = RunListDialogLoop(menu.rows.size());
  }
  DestroyItemTree(popup);
  before.Show();
  return row;
}

// The caller learns of the entries that it hid by their token, as it does from the text-mode menu.
std::vector<uint16_t> OfferedTokens(std::span<MenuItem> items) {
  std::vector<uint16_t> tokens;
  for (MenuItem& item : items) {
    if (item.kind == MenuItem::Kind::Hidden || item.kind == MenuItem::Kind::HiddenExitKey) continue;
    if (item.token == MenuItem::kHiddenToken) {
      item.kind = MenuItem::Kind::Hidden;
    } else {
      tokens.push_back(item.token);
    }
  }
  return tokens;
}

}  // namespace

Status EFIAPI ShowPopupMenu(efi::HiiHandle package, uint16_t title, uint16_t legend,
                            MenuItem* items, uint16_t count, uint16_t* selection) {
  if (!items || !selection) return Status::InvalidParameter;
  const std::span entries(items, count);
  const PopupRecord menu{package ? package : Engine().engine_hii_handle, title, legend,
                         OfferedTokens(entries)};
  const std::optional<size_t> row = RunSelectionPopup(menu);
  *selection = 0;
  if (!row) return Status::Unsupported;

  const auto chosen = std::ranges::find(entries, menu.rows[*row], &MenuItem::token);
  *selection = static_cast<uint16_t>(chosen - entries.begin());
  return Status::Success;
}

void BindPopupToItem(const ItemRecord* question) {
  RunState<SelectionState>().bound_question = question ? question->control : std::nullopt;
}
