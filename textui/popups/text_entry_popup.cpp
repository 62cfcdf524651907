#include "textui/popups/text_entry_popup.h"

#include <algorithm>
#include <optional>

#include "engine/post/text_drawing.h"
#include "platform/base/text.h"
#include "textui/objects/text_metrics.h"

namespace {

constexpr int kTextMargins = 4;
constexpr int kScreenMargins = 10;
constexpr char16_t kMaskCharacter = u'*';

}  // namespace

TextEntryPopup::TextEntryPopup(std::u16string_view title, size_t maximum_length, bool masked)
    : BasePopup(MethodsOf<TextEntryPopup>()), maximum_length_(maximum_length), masked_(masked) {
  SetTitle(StripColorEscapes(title));
  title_left_aligned_ = true;
  text_.reserve(maximum_length);
  saved_text_.reserve(maximum_length);

  const int maximum = static_cast<int>(maximum_length);
  const int wanted_width = std::max(ColumnsOf(this->title()), maximum) + kTextMargins;
  const int width = std::min(wanted_width, ScreenColumns() - kScreenMargins);
  const int title_rows = (wanted_width - 1) / width;
  const int room = ScreenRows() - 2 - kBorders;
  edit_rows_ = std::min(maximum / width + 1, room);
  SetSize(width, std::min(title_rows + edit_rows_, room) + kBorders);
}

TextEntryPopup::~TextEntryPopup() {
  WipeAndFreeString(text_);
  WipeAndFreeString(saved_text_);
}

void TextEntryPopup::SetText(std::u16string_view text) {
  text_.assign(text.substr(0, maximum_length_));
}

std::u16string TextEntryPopup::DisplayedText() const {
  return masked_ ? std::u16string(text_.size(), kMaskCharacter) : text_;
}

bool TextEntryPopup::IsFull() const {
  if (text_.size() >= maximum_length_) return true;
  return column_limit_ && ColumnsOf(DisplayedText()) >= *column_limit_;
}

bool TextEntryPopup::HasRoomFor(char16_t character) const {
  if (text_.size() >= maximum_length_) return false;
  if (!column_limit_) return true;
  const char16_t shown = masked_ ? kMaskCharacter : character;
  return ColumnsOf(DisplayedText()) + ColumnsOf({&shown, 1}) <= *column_limit_;
}

bool TextEntryPopup::RunTextEntryPopupLoop() {
  std::optional<bool> confirmed;
  SetNotifier(
      [&](const Notice& notice) { confirmed = std::holds_alternative<PopupResult>(notice); });
  SaveScreen();

  const ScopedActionSource source;
  ScopedCursor cursor;
  while (!confirmed) {
    const bool has_action = DrawAndGetAction(*source, [&] {
      Draw();
      FlushScreen();
      cursor.Place(cursor_column_, cursor_row_, attribute(), /*visible=*/true);
    });
    if (has_action) ProcessAction(*source);
  }
  SetNotifier(nullptr);
  return *confirmed;
}

int TextEntryPopup::FirstEditRow() const {
  return row_ + height_ - 1 - edit_rows_;
}

Status TextEntryPopup::OnDraw() {
  BasePopup::OnDraw();
  const auto lines = WrapLines(DisplayedText(), width_ - kBorders);

  // When the lines outnumber the rows, show the end: that is where the user types.
  const size_t shown = std::min<size_t>(lines.size(), edit_rows_);
  cursor_column_ = column_ + 1;
  cursor_row_ = FirstEditRow();
  for (size_t i = 0; i < shown; ++i) {
    const std::u16string& line = lines[lines.size() - shown + i];
    cursor_row_ = FirstEditRow() + static_cast<int>(i);
    cursor_column_ = column_ + 1 + ColumnsOf(line);
    DrawString(column_ + 1, cursor_row_, line, attribute());
  }
  return Status::Success;
}

bool TextEntryPopup::OnSetFocus(bool focus) {
  focus_ = focus;
  return true;
}

bool TextEntryPopup::IsTyping(const ActionSource& source) {
  return source.key() && source.key()->character >= u' ';
}

Status TextEntryPopup::OnProcessAction(ActionSource& source) {
  if (!source.key() && !source.pointer()) return Status::Unsupported;

  ControlAction action = source.MappedAction();
  const bool is_click = action == ControlAction::Select || action == ControlAction::Pointer1;
  if (source.pointer() && is_click && !Contains(*source.pointer())) action = ControlAction::Abort;

  switch (action) {
    case ControlAction::Left:
    case ControlAction::Right:
    case ControlAction::Up:
    case ControlAction::Down:
    case ControlAction::Next:
      break;
    case ControlAction::Select:
      editing_ = false;
      Notify(PopupResult{});
      break;
    case ControlAction::Backspace:
      Backspace();
      break;
    case ControlAction::Abort:
      Abandon();
      break;
    default:
      if (source.key()) Type(*source.key());
      break;
  }
  return Status::Success;
}

void TextEntryPopup::BeginEdit() {
  if (!std::exchange(editing_, true)) saved_text_.assign(text_);
}

void TextEntryPopup::Type(const KeyRecord& key) {
  if (key.character < u' ' && IsLockOrEmptyKey(key)) return;

  const bool acceptable = key.character >= u' ' && (!masked_ || key.character <= u'~');
  if (!acceptable || !HasRoomFor(key.character)) return DispatchHook(Hooks().input_rejected);
  BeginEdit();
  text_.push_back(key.character);
}

void TextEntryPopup::Backspace() {
  if (text_.empty()) return;
  BeginEdit();
  text_.pop_back();
}

void TextEntryPopup::Abandon() {
  if (std::exchange(editing_, false)) text_.assign(saved_text_);
  Notify(PopupAbandoned{});
}
