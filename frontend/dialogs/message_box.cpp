#include "frontend/dialogs/message_box.h"

#include <optional>

#include "engine/strings/hii_strings.h"
#include "frontend/dialogs/dialog_style.h"
#include "frontend/items/modal_dialog.h"
#include "frontend/items/page_template.h"
#include "frontend/items/pages.h"
#include "platform/base/scope.h"
#include "platform/base/text.h"

namespace {

enum class Box { Root = 1, Veil, Band, Title, Text, First, Second, Lone };

// The root's value is the answer of a box that is waited for, and the pending action of any other.
uint64_t& BoxValue(ItemRecord& button) {
  return button.item->Root().record->value;
}

void OnConfirmButton(ItemRecord& button) {
  const auto action = static_cast<ConfirmedAction>(BoxValue(button));
  if (button.item->code == Box::First) return ExecuteConfirmedAction(action);
  CancelConfirmedAction(action);
}

void OnAnswerButton(ItemRecord& button) {
  BoxValue(button) = button.value;
  EndModalLoop();
}

constexpr PageItemTemplate kFrame[] = {
    Item(WidgetType::Popup, Box::Root).As(ItemType::DialogRoot),
    Item(WidgetType::Image, Box::Veil).In(Box::Root),
    Item(WidgetType::Image, Box::Band).In(Box::Root),
    Item(WidgetType::Label, Box::Title).In(Box::Root),
    Item(WidgetType::Label, Box::Text).In(Box::Root),
};
constexpr auto kFirstButton = Item(WidgetType::Button, Box::First).Value(MessageBoxAnswer::First);
constexpr auto kSecondButton =
    Item(WidgetType::Button, Box::Second).Value(MessageBoxAnswer::Second);

constexpr LayoutGroup kLayout[] = {
    {Box::Root, {FullScreen()}},
    {Box::Veil, {Style(kDialogVeil)}},
    {Box::Band, {Style(kDialogBand)}},
    {Box::Title, {Style(kDialogTitle)}},
    {Box::Text, {Style(kDialogText)}},
    {Box::First, {Style(kDialogButton), Position(520, 534)}},
    {Box::Second, {Style(kDialogButton), Position(660, 534)}},
    {Box::Lone, {Style(kDialogButton), Position(480, 534)}},
};

Ref<PageItem> BuildMessageBox(std::u16string_view title, std::u16string_view text,
                              MessageBoxType type, ItemHandler handler) {
  Ref<PageItem> box = BuildItemTree(kFrame, {});
  SetItemText(*FindItemByCode(*box, Box::Title), title);
  SetItemText(*FindItemByCode(*box, Box::Text), text);

  const PageItemTemplate first = kFirstButton.Calls(handler);
  const PageItemTemplate second = kSecondButton.Calls(handler);
  if (type == MessageBoxType::Ok) {
    AppendItem(*box, first.Text(StringId::Ok).Layout(Box::Lone));
  } else {
    const bool yes_no = type == MessageBoxType::YesNo;
    AppendItem(*box, first.Text(yes_no ? StringId::Yes : StringId::Ok));
    AppendItem(*box, second.Text(yes_no ? StringId::No : StringId::Cancel));
  }
  ApplyLayoutProperties(*box, kLayout);
  return box;
}

std::u16string TitleOf(const MessageRecord& message) {
  return EngineString(StringId{message.title_token});
}

std::u16string TextOf(const MessageRecord& message) {
  const auto package = reinterpret_cast<efi::HiiHandle>(message.handle);
  return GetHiiString(package, message.text_token).value_or(u"");
}

}  // namespace

MessageBoxAnswer RunMessageBox(std::u16string_view title, std::u16string_view text,
                               MessageBoxType type) {
  // Each call has a page of its own, so a box that this one covers keeps its texts and its answer.
  Ref<PageItem> box = BuildMessageBox(title, text, type, OnAnswerButton);
  box->record->value = static_cast<uint64_t>(MessageBoxAnswer::Second);
  {
    const ScopedValue in_front(Pages().message_box, box);
    ShowPage(box);
    RunDialogLoop();
  }
  const auto answer = static_cast<MessageBoxAnswer>(box->record->value);
  DestroyItemTree(box);
  ReevaluateCurrentPage();
  ReturnToCurrentPage();
  return answer;
}

MessageBoxAnswer RunMessageBox(const MessageRecord& message, MessageBoxType type) {
  return RunMessageBox(TitleOf(message), TextOf(message), type);
}

MessageBoxAnswer ShowMessageBoxIds(StringId title, StringId text, MessageBoxType type) {
  return RunMessageBox(MessageRecord(title, text), type);
}

MessageBoxAnswer ShowMessageBoxIdText(StringId title, std::u16string_view text,
                                      MessageBoxType type) {
  return RunMessageBox(EngineString(title), text, type);
}

Status EFIAPI ShowMessageBox(const char16_t* title, const char16_t* text, MessageBoxType type,
                             uint8_t* selection) {
  const MessageBoxAnswer answer = RunMessageBox(TextOrEmpty(title), TextOrEmpty(text), type);
  if (selection) *selection = static_cast<uint8_t>(answer);
  return Status::Success;
}

void SetConfirmMessage(const MessageRecord& message, ConfirmedAction action) {
  Ref<PageItem>& box = Pages().message_box;
  DestroyItemTree(box);
  box =
      BuildMessageBox(TitleOf(message), TextOf(message), MessageBoxType::OkCancel, OnConfirmButton);
  box->record->value = static_cast<uint64_t>(action);
}
