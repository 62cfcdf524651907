#include "frontend/dialogs/text_input_dialog.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "frontend/dialogs/dialog_style.h"
#include "frontend/items/modal_dialog.h"
#include "frontend/items/page_template.h"
#include "frontend/items/pages.h"

namespace {

enum class Input { Root = 1, Veil, Band, Title, Prompt, Entry, Ok, Cancel };

// The entry's value tells whether its text was committed.
void OnTextCommitted(ItemRecord& entry) {
  entry.value = 1;
  EndModalLoop();
}

void OnTextInputOk(ItemRecord& button) {
  FindItemByCode(button.item->Root(), Input::Entry)->Widget()->OnKey(ControlAction::Select);
  EndModalLoop();
}

constexpr PageItemTemplate kItems[] = {
    Item(WidgetType::Popup, Input::Root).As(ItemType::DialogRoot),
    Item(WidgetType::Image, Input::Veil).In(Input::Root),
    Item(WidgetType::Image, Input::Band).In(Input::Root),
    Item(WidgetType::Label, Input::Title).In(Input::Root),
    Item(WidgetType::Label, Input::Prompt).In(Input::Root),
    Item(WidgetType::EditBox, Input::Entry)
        .In(Input::Root)
        .As(ItemType::TextEntry)
        .Calls(OnTextCommitted),
    Item(WidgetType::Button, Input::Ok).In(Input::Root).Text(StringId::Ok).Calls(OnTextInputOk),
    Item(WidgetType::Button, Input::Cancel)
        .In(Input::Root)
        .Text(StringId::Cancel)
        .Calls(EndModalLoop),
};

constexpr LayoutGroup kLayout[] = {
    {Input::Root, {FullScreen()}},
    {Input::Veil, {Style(kDialogVeil)}},
    {Input::Band, {Style(kDialogBand), Height(400)}},
    {Input::Title, {Style(kDialogTitle), X(222), Width(512)}},
    {Input::Prompt, {Style(kDialogText), Position(222, 275), Width(512)}},
    {Input::Entry, {Style(kDialogEntry), Bounds(222, 475, 518, 30), FontSize(16)}},
    {Input::Ok, {Style(kDialogButton), Position(470, 526)}},
    {Input::Cancel, {Style(kDialogButton), Position(610, 526)}},
};

}  // namespace

std::optional<std::u16string> AskForText(std::u16string_view title, std::u16string_view prompt,
                                         std::u16string_view initial_text, size_t max_length) {
  Ref<PageItem> dialog = BuildItemTree(kItems, kLayout);
  SetItemText(*FindItemByCode(*dialog, Input::Title), title);
  SetItemText(*FindItemByCode(*dialog, Input::Prompt), prompt);
  const Ref<ItemRecord> entry = FindItemByCode(*dialog, Input::Entry)->record;
  entry->max_length = static_cast<uint16_t>(std::min<size_t>(max_length, UINT16_MAX));
  entry->text = initial_text.substr(0, entry->max_length);

  ShowPage(dialog);
  RunDialogLoop();
  DestroyItemTree(dialog);
  ReturnToCurrentPage();
  return entry->value != 0 ? entry->text : std::nullopt;
}

Status RunTextInputDialog(efi::HiiHandle package, uint16_t title, uint16_t prompt, char16_t* buffer,
                          size_t max_length) {
  const auto label = [package](uint16_t token, StringId own) {
    return package ? GetHiiString(package, token).value_or(u"") : EngineString(own);
  };
  size_t length = 0;
  while (length < max_length && buffer[length] != 0) ++length;

  const std::optional<std::u16string> text =
      AskForText(label(title, StringId::TextInputTitle), label(prompt, StringId::TextInputPrompt),
                 {buffer, length}, max_length);
  if (text) buffer[text->copy(buffer, max_length)] = 0;
  return Status::Success;
}
