// The text input box: labelled edit fields, one below the other.
#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/post/display_services.h"
#include "engine/post/text_drawing.h"
#include "platform/base/events.h"
#include "platform/base/scope.h"
#include "platform/base/text.h"
#include "textui/objects/text_metrics.h"
#include "textui/popups/text_entry_popup.h"

namespace {

constexpr int kMarginsAroundFields = 12;
constexpr int kMarginBeforeFields = 6;
constexpr int kMarginsAroundTitle = 8;
constexpr int kPromptGap = 2;

// Takes the place of TextEntryPopup's drawing while the box runs: "Prompt  [text]".
Status DrawTextInputFields(BaseObject& object) {
  const auto& field = static_cast<const TextEntryPopup&>(object);
  const int length = static_cast<int>(field.maximum_length());
  const uint8_t label_attribute = field.attribute() | (field.has_focus() ? kWhiteOnBlack : 0);
  const uint8_t text_attribute = field.has_focus() ? kWhiteOnBlack : field.attribute();

  const int prompt_column = field.column() - kPromptGap - ColumnsOf(field.title());
  DrawString(prompt_column, field.row(), field.title(), label_attribute);
  DrawString(field.column(), field.row(), u"[", label_attribute);
  DrawGlyphs(field.column() + 1, field.row(), u' ', length, text_attribute);
  DrawString(field.column() + 1, field.row(), CutToColumns(field.DisplayedText(), length),
             text_attribute);
  DrawString(field.column() + 1 + length, field.row(), u"]", label_attribute);
  return Status::Success;
}

// The caller's text, which is read no further than the room that the field promises.
std::u16string_view InitialText(const InputField& field) {
  const std::u16string_view room(field.text, field.max_length);
  return room.substr(0, room.find(u'\0'));
}

class InputBox {
 public:
  InputBox(efi::HiiHandle package, std::u16string title, std::span<InputField> fields,
           InputValidator validate);

  bool FitsScreen() const {
    return window_.width() <= ScreenColumns() - 2 && window_.height() <= ScreenRows() - 2;
  }

  // True when the user has confirmed the last field.
  bool RunTextInputBox();
  void StoreTexts() const;

 private:
  void LayOut();
  void Draw(ScopedCursor& cursor);
  bool Accepts(char16_t character) const;
  void ProcessKey(ActionSource& source);

  BasePopup window_;
  std::span<InputField> fields_;
  std::vector<std::unique_ptr<TextEntryPopup>> entries_;
  InputValidator validate_;
  int field_offset_ = 0;
  size_t current_ = 0;
  std::optional<bool> completed_;
};

InputBox::InputBox(efi::HiiHandle package, std::u16string title, std::span<InputField> fields,
                   InputValidator validate)
    : fields_(fields), validate_(validate) {
  window_.SetTitle(std::move(title));
  window_.UseTitleBar(/*legend=*/{});
  for (const InputField& field : fields) {
    entries_.push_back(std::make_unique<TextEntryPopup>(LoadText(package, field.prompt_token),
                                                        field.max_length, field.masked != 0));
    // The field has a column for each character that it takes.
    entries_.back()->LimitToColumns(field.max_length);
    entries_.back()->SetText(InitialText(field));
  }
  LayOut();
}

void InputBox::LayOut() {
  int prompt_width = 0;
  int text_width = 0;
  for (const auto& entry : entries_) {
    prompt_width = std::max(prompt_width, ColumnsOf(entry->title()));
    text_width = std::max(text_width, static_cast<int>(entry->maximum_length()));
  }

  int width = prompt_width + text_width + kMarginsAroundFields;
  field_offset_ = prompt_width + kMarginBeforeFields;
  if (const int title_width = ColumnsOf(window_.title()); title_width > width) {
    width = title_width + kMarginsAroundTitle;
    field_offset_ = prompt_width + (width - text_width - prompt_width - kPromptGap) / 2;
  }
  window_.SetSize(width, static_cast<int>(entries_.size()) + 2);
}

bool InputBox::RunTextInputBox() {
  window_.SaveScreen();
  const ScopedValue field_drawing(MethodsOf<TextEntryPopup>().draw, DrawTextInputFields);
  const ScopedActionSource source;
  ScopedCursor cursor;
  while (!completed_) {
    if (DrawAndGetAction(*source, [&] { Draw(cursor); }) && (*source).key()) ProcessKey(*source);
  }
  return *completed_;
}

void InputBox::Draw(ScopedCursor& cursor) {
  window_.Draw();
  for (size_t i = 0; i < entries_.size(); ++i) {
    entries_[i]->SetPosition(window_.column() + field_offset_,
                             window_.row() + 1 + static_cast<int>(i));
    entries_[i]->SetFocus(i == current_);
    entries_[i]->Draw();
  }
  FlushScreen();

  // After what the field shows, which a caller's text of double-width characters may have cut
  // short. A full field takes nothing more, so it shows no cursor.
  const TextEntryPopup& entry = *entries_[current_];
  const int room = static_cast<int>(entry.maximum_length());
  const int shown = ColumnsOf(CutToColumns(entry.DisplayedText(), room));
  cursor.Place(entry.column() + 1 + shown, entry.row(), entry.attribute(), !entry.IsFull());
}

bool InputBox::Accepts(char16_t character) const {
  switch (fields_[current_].character_class) {
    case InputField::CharacterClass::Digits:
      return IsAsciiDigit(character);
    case InputField::CharacterClass::Letters:
      return IsAsciiLetter(character);
    case InputField::CharacterClass::LettersAndDigits:
      return IsAsciiDigit(character) || IsAsciiLetter(character);
    case InputField::CharacterClass::Validated:
      return !validate_ || validate_(current_, character, entries_[current_]->text().c_str());
    default:
      return true;
  }
}

void InputBox::ProcessKey(ActionSource& source) {
  const size_t last = entries_.size() - 1;
  switch (source.MappedAction()) {
    case ControlAction::Up:
      if (current_ > 0) --current_;
      return;
    case ControlAction::Select:
      if (current_ == last) completed_ = true;
      [[fallthrough]];
    case ControlAction::Down:
    case ControlAction::Next:
      if (current_ < last) ++current_;
      return;
    case ControlAction::Home:
      current_ = 0;
      return;
    case ControlAction::End:
      current_ = last;
      return;
    case ControlAction::Abort:
      completed_ = false;
      return;
    default:
      break;
  }

  // The caller's validation function may open a box that takes its actions from this source.
  const KeyRecord key = *source.key();
  if (TextEntryPopup::IsTyping(source) && !Accepts(key.character)) return;
  source.SetAction(key);
  entries_[current_]->ProcessAction(source);
}

void InputBox::StoreTexts() const {
  for (size_t i = 0; i < fields_.size(); ++i) {
    const std::u16string& text = entries_[i]->text();
    std::copy_n(text.c_str(), text.size() + 1, fields_[i].text);
  }
}

}  // namespace

Status ShowTextInputBox(efi::HiiHandle package, uint16_t title, InputField* fields, uint16_t count,
                        InputValidator validate) {
  if (!package) return Status::Unsupported;
  const auto unusable = [](const InputField& field) { return !field.text || !field.max_length; };
  if (!fields || count == 0 || std::any_of(fields, fields + count, unusable)) {
    return Status::InvalidParameter;
  }

  const LoweredTpl application_level;
  std::u16string title_text = LoadText(package, title);
  if (title_text.empty() || count > ScreenRows()) return Status::Unsupported;

  InputBox box(package, std::move(title_text), {fields, count}, validate);
  if (!box.FitsScreen()) return Status::Unsupported;
  if (!box.RunTextInputBox()) return Status::Aborted;
  box.StoreTexts();
  return Status::Success;
}
