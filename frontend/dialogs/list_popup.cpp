#include "frontend/dialogs/list_popup.h"

#include "frontend/dialogs/dialog_style.h"
#include "frontend/items/page_template.h"
#include "frontend/session/setup_run.h"

namespace {

enum class Popup {
  Root = 1,
  Veil,
  Band,
  Title,
  Text,
  Rule,
  List,
  RuleUnderTitle,
  TallList,
  Ok,
  Cancel,
};

constexpr PageItemTemplate kFrame[] = {
    Item(WidgetType::Popup, Popup::Root).As(ItemType::DialogRoot),
    Item(WidgetType::Image, Popup::Veil).In(Popup::Root),
    Item(WidgetType::Image, Popup::Band).In(Popup::Root),
};

constexpr LayoutProperty kList[] = {Style(kDialogList), Off(PropertyId::ListAutoSize)};

constexpr LayoutGroup kLayout[] = {
    {Popup::Root, {FullScreen()}},
    {Popup::Veil, {Style(kDialogVeil)}},
    {Popup::Band, {Style(kDialogBand), Height(410)}},
    {Popup::Title, {Style(kDialogTitle), X(256), Width(512)}},
    {Popup::Text, {Style(kDialogText), Position(256, 272), Width(512)}},
    {Popup::Rule, {Style(kDialogRule), Position(256, 314)}},
    {Popup::List, {Style(kList), Position(256, 330), Height(240)}},
    {Popup::RuleUnderTitle, {Style(kDialogRule), Position(256, 268)}},
    {Popup::TallList, {Style(kList), Position(256, 280)}},
    {Popup::Ok, {Style(kDialogButton), Position(498, 594)}},
    {Popup::Cancel, {Style(kDialogButton), Position(638, 594)}},
};

struct ListPopupState {
  Ref<PageItem> popup;
};

PageItem& AppendButton(PageItem& popup, Popup id, StringId text, ItemHandler handler) {
  return AppendItem(popup, Item(WidgetType::Button, id).Text(text).Calls(handler));
}

}  // namespace

void ShowListPopup(ListPopup content) {
  Ref<PageItem>& popup = RunState<ListPopupState>().popup;
  DestroyItemTree(popup);
  popup = BuildItemTree(kFrame, {});

  const bool has_text = content.text != StringId{};
  AppendItem(*popup, Item(WidgetType::Label, Popup::Title).Text(content.title));
  if (has_text) AppendItem(*popup, Item(WidgetType::Label, Popup::Text).Text(content.text));
  AppendItem(*popup, Item(WidgetType::Separator, has_text ? Popup::Rule : Popup::RuleUnderTitle));
  PageItem& list =
      AppendItem(*popup, Item(WidgetType::ListBox, has_text ? Popup::List : Popup::TallList)
                             .As(ItemType::List)
                             .Calls(content.on_row));
  list.record->options = std::move(content.rows);

  const PageItem& focus =
      content.on_ok ? AppendButton(*popup, Popup::Ok, StringId::Ok, content.on_ok) : list;
  AppendButton(*popup, Popup::Cancel, StringId::Cancel, content.on_cancel);
  ApplyLayoutProperties(*popup, kLayout);
  ShowPage(popup, focus.record.Get());
}
