#include "widgets/controls/edit_box.h"

#include <algorithm>

#include "gfx/text/text_label.h"
#include "platform/base/scope.h"
#include "platform/base/text.h"
#include "widgets/controls/on_screen_keyboard.h"
#include "widgets/front_end_services.h"
#include "widgets/values/control_data.h"

namespace {

constexpr char16_t kMaskCharacter = u'*';
constexpr char16_t kFirstPrintable = u' ';

uint32_t& EditCommitSource() {
  static uint32_t source = 0;
  return source;
}

// The end of `text`, as much of it as the label has room for.
std::u16string_view VisibleTail(std::u16string_view text, const CTextLabel& label) {
  const int room = label.GetView()->GetWidth() - 2 * label.GetView()->GetX();
  const TextPaint paint = label.Paint();
  size_t length = std::min<size_t>(text.size(), 1);
  while (length < text.size() &&
         MeasureTextRange(text.substr(text.size() - length - 1), paint) <= room)
    ++length;
  return text.substr(text.size() - length);
}

}  // namespace

uint32_t GetEditCommitSource() {
  return EditCommitSource();
}

CEditBox::CEditBox(CView* parent)
    : CSimpleControl(parent), label_(CreateTextLabel(ContentView(), kTextSize, kTextColor)) {
  label_->vertical_placement = VerticalPlacement::Top;
  KeepToOneLine(*label_);
  border_color = style.border.normal;
  fill_color = style.fill.normal;
  GetView()->SetFill(true);
  GetView()->SetBorder(true);
  GetView()->SetShadow(true);
}

CEditBox::~CEditBox() {
  WipeTexts();
}

void CEditBox::WipeTexts() {
  Wipe(value_);
  WipeAndFreeString(shown_text_);
  WipeAndFreeString(edit_text_);
}

void CEditBox::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  if (const auto* placement = FindProperty(properties, PropertyId::TextAlignment)) {
    label_->vertical_placement = static_cast<VerticalPlacement>(placement->AsByte());
  }
  if (const auto* x = FindProperty(properties, PropertyId::TextX))
    label_->GetView()->SetX(x->AsInt());
  if (FindProperty(properties, PropertyId::CommitOnLeave)) commit_on_leave_ = true;
  ApplyFont(*label_);
  ChangeTextColor(*label_->GetView(), style.text_color.normal);
  AdoptViewBackground();
}

void CEditBox::SetValueType(ValueType type) {
  CControl::SetValueType(type);
  if (!GetControlData()) return;
  minimum_count_ = 0;
  maximum_count_ = 0;
  const auto* range = ControlDataOf<NumericRange>(*this);
  const auto* lengths = ControlDataOf<LengthRange>(*this);
  if (range && IsNumber()) {
    TakeCountsFrom(*range);
  } else if (lengths && (IsString() || IsPassword())) {
    minimum_count_ = lengths->minimum;
    maximum_count_ = lengths->maximum;
  }
}

void CEditBox::TakeCountsFrom(const NumericRange& range) {
  display_ = range.display;
  const auto length = [this](uint64_t end) {
    return FormatNumber(end, GetValueType(), display_).size();
  };
  maximum_count_ = std::max(length(range.minimum), length(range.maximum));
  minimum_count_ = range.Less(range.minimum, 0) ? 0 : CountDigits(range.minimum, display_);
}

void CEditBox::SetValue(Bytes value) {
  WipeTexts();
  CControl::SetValue(std::move(value));
  if (!value_.empty())
    shown_text_ = FormatSetupValue(value_, GetValueType(), display_).value_or(u"");
  edit_text_.reserve(maximum_count_);
  edit_text_.assign(shown_text_, 0, maximum_count_);
  Display(IsPassword() ? edit_text_ : shown_text_);
  FollowLabelSize(*label_, true);
}

void CEditBox::Display(std::u16string_view text) {
  const std::u16string mask(IsPassword() ? text.size() : 0, kMaskCharacter);
  if (IsPassword()) text = mask;
  // The user must see what is being typed, also in a text that is wider than the box.
  label_->SetText(pending_ && !IsNumber() ? VisibleTail(text, *label_) : text);
}

void CEditBox::RestoreEditText() {
  edit_text_.assign(shown_text_, 0, maximum_count_);
  Display(edit_text_);
}

void CEditBox::ShowNumber(uint64_t number) {
  shown_text_ = FormatNumber(number, GetValueType(), display_);
  if (shown_text_.size() <= maximum_count_) edit_text_ = shown_text_;
  Display(shown_text_);
}

std::optional<uint64_t> CEditBox::ParseNumber(std::u16string_view text) const {
  const std::optional<Bytes> value = ParseSetupValue(text, GetValueType(), display_);
  if (!value) return std::nullopt;
  const uint64_t number = LoadUnsigned(*value);
  const bool signed_decimal = IsSignedType(GetValueType()) && display_ != DisplayFlag::Hexadecimal;
  const bool overflowed =
      number != 0 && (static_cast<int64_t>(number) < 0) != text.starts_with(u'-');
  if (signed_decimal && overflowed) return std::nullopt;
  return number;
}

void CEditBox::UpdateVisualState() {
  const VisualState state = GetVisualState();
  const VisualState text_state =
      state == VisualState::HoveredFocused ? VisualState::Hovered : state;
  if (state == VisualState::Normal || style.background[text_state] != 0) {
    ChangeBackground(*GetView(), style.background[text_state]);
  }
  ChangeTextColor(*label_->GetView(), style.text_color[text_state]);

  // Without colours for that state, the box would vanish under the pointer that has just clicked
  // it.
  const bool borrows_box =
      state == VisualState::HoveredFocused && style.border[state] == 0 && style.fill[state] == 0;
  const VisualState box = borrows_box ? VisualState::Focused : state;
  if (border_color == style.border[box] && fill_color == style.fill[box]) return;
  border_color = style.border[box];
  fill_color = style.fill[box];
  GetView()->RequestUpdate();
}

CView* CEditBox::GetContent() {
  return label_->GetView();
}

void CEditBox::OnClick(const PointerEvent&) {
  if (!IsNormal()) return;
  const bool digits_only = IsNumber() && display_ != DisplayFlag::Hexadecimal;
  OpenKeyboardForEditing(digits_only ? KeyboardLayout::Numeric : KeyboardLayout::Text);
  UpdateVisualState();
}

void CEditBox::OnMouseUpOutside(const PointerEvent&) {
  if (!IsNormal()) return;
  KeepAlive keep_alive(GetView());
  // Dragging the keyboard aside is part of the edit.
  if (IsKeyboardWindowPressed()) return;
  CloseOnScreenKeyboard();
  CommitPendingEdit();
  UpdateVisualState();
}

void CEditBox::OnBlur() {
  KeepAlive keep_alive(GetView());
  CControl::OnBlur();
  if (edit_text_.empty() && !shown_text_.empty() && maximum_count_ != 0) RestoreEditText();
  CommitPendingEdit();
  if (std::exchange(pending_, false)) Display(edit_text_);
  UpdateVisualState();
  CloseOnScreenKeyboard();
}

bool CEditBox::OnKey(ControlAction action) {
  // The callback may rebuild this page and drop the last reference to us.
  KeepAlive keep_alive(GetView());
  switch (action) {
    case ControlAction::Left:
    case ControlAction::Right:
    case ControlAction::Up:
    case ControlAction::Down:
    case ControlAction::Next:
      return CControl::OnKey(action);
    case ControlAction::Select:
      return Commit(CommitCause::Enter);
    case ControlAction::Plus:
    case ControlAction::Minus:
      return Step(action);
    case ControlAction::Backspace:
      return DeleteCharacter();
    case ControlAction::Space:
      return AppendSpace();
    default:
      return EnterCharacter(action);
  }
}

bool CEditBox::EnterCharacter(ControlAction action) {
  const bool replaces_text = commit_on_leave_ && !pending_ && maximum_count_ != 0;
  if (GetKeyScanCode() != 0 || (IsFull() && !replaces_text)) return CControl::OnKey(action);
  const char16_t character = GetKeyChar();
  if (character < kFirstPrintable) return false;

  SendEvent(WidgetEvent::EditStarted);
  if (replaces_text) edit_text_.clear();
  pending_ = true;
  if (IsPassword()) return AppendPasswordCharacter(action, character);
  if (IsNumber()) {
    AppendDigit(character);
  } else if (!IsFull()) {
    edit_text_.push_back(character);
  }
  Display(edit_text_);
  return true;
}

bool CEditBox::AppendPasswordCharacter(ControlAction action, char16_t character) {
  const bool accepted =
      SendEvent(WidgetReport::ForKey(action), BytesOf(character)) != kDropPasswordCharacter;
  if (accepted && !IsFull()) edit_text_.push_back(character);
  Display(edit_text_);
  return accepted;
}

void CEditBox::AppendDigit(char16_t character) {
  const bool is_digit = display_ == DisplayFlag::Hexadecimal ? HexDigitValue(character).has_value()
                                                             : IsAsciiDigit(character);
  if (is_digit && !IsFull()) edit_text_.push_back(UpcaseAscii(character));
}

bool CEditBox::AppendSpace() {
  if (!IsString() || IsFull()) return false;
  pending_ = true;
  edit_text_.push_back(u' ');
  Display(edit_text_);
  return true;
}

bool CEditBox::DeleteCharacter() {
  if (edit_text_.empty()) return false;
  if (!pending_) SendEvent(WidgetEvent::EditStarted);
  pending_ = true;
  if (!edit_text_.empty()) edit_text_.pop_back();
  if (IsPassword())
    SendEvent(WidgetReport::ForKey(ControlAction::Backspace), BytesOf(GetKeyChar()));
  Display(edit_text_);
  return true;
}

// Except in a password, the key goes on to the ancestors whatever it did here.
bool CEditBox::Step(ControlAction action) {
  const bool up = action == ControlAction::Plus;
  if (IsPassword()) {
    const bool typed = GetKeyScanCode() == 0 && GetKeyChar() >= kFirstPrintable;
    return typed && !IsFull() && AppendPasswordCharacter(action, GetKeyChar());
  }
  if (IsNumber()) {
    StepNumber(up);
  } else if (IsString() && commit_on_leave_ && !pending_) {
    const ScopedValue source(EditCommitSource(), up ? kCommittedByPlus : kCommittedByMinus);
    Commit(CommitCause::Enter);
  } else if (IsString()) {
    EnterCharacter(ControlAction::Alpha);
  }
  return false;
}

void CEditBox::StepNumber(bool up) {
  if (shown_text_.empty()) return;
  SendEvent(WidgetEvent::EditStarted);
  const auto* range = ControlDataOf<NumericRange>(*this);
  const std::optional<uint64_t> number = ParseNumber(shown_text_);
  if (!range || !number) return;
  ShowNumber(up ? range->StepUp(*number) : range->StepDown(*number));
  if (commit_on_leave_) Commit(CommitCause::Enter);
}

void CEditBox::CommitPendingEdit() {
  if (commit_on_leave_ && pending_) Commit(CommitCause::Leaving);
}

bool CEditBox::Commit(CommitCause cause) {
  // First, because a commit that moves the focus comes back through OnBlur.
  if (std::exchange(pending_, false)) Display(edit_text_);
  bool handled = maximum_count_ != 0;
  if (handled && IsPassword()) {
    handled = CommitPassword(cause);
  } else if (handled && IsString()) {
    CommitString();
  } else if (handled) {
    CommitNumber();
  }
  CloseOnScreenKeyboard();
  return handled;
}

bool CEditBox::CommitPassword(CommitCause cause) {
  const bool wanted = IsValidUserId(GetUserId()) && TakesPasswordText(GetUserId());
  Bytes text = TextValue(edit_text_, maximum_count_ + 1);
  // Or the blur would bring back a password that the user has just deleted.
  if (wanted && edit_text_.empty()) WipeAndFreeString(shown_text_);
  const bool moved = cause == CommitCause::Enter && MoveFocusOn();
  if (wanted) SendEvent(WidgetEvent::Commit, text);
  Wipe(text);
  return moved;
}

bool CEditBox::MoveFocusOn() {
  for (CView* view = GetView()->GetParent(); view; view = view->GetParent()) {
    if (view->OnKey(ControlAction::Down)) return true;
  }
  return false;
}

void CEditBox::CommitString() {
  if (edit_text_.size() < minimum_count_) return RestoreEditText();
  shown_text_ = edit_text_;
  SendEvent(WidgetEvent::Commit, TextValue(edit_text_, maximum_count_ + 1));
}

void CEditBox::CommitNumber() {
  const auto* range = ControlDataOf<NumericRange>(*this);
  const std::optional<uint64_t> number = ParseNumber(edit_text_);
  if (edit_text_.size() < minimum_count_ || !range || !number || !range->Contains(*number)) {
    RestoreEditText();
    return ReportInvalidInputRange(GetUserId());
  }
  const uint64_t on_grid = range->RoundDownToStep(*number);
  if (on_grid != *number) ShowNumber(on_grid);
  CommitText();
}

void CEditBox::CommitText() {
  const std::optional<Bytes> value = ParseSetupValue(edit_text_, GetValueType(), display_);
  if (!value || !GetCallback() || !GetView()->GetFocusable()) return;
  shown_text_ = edit_text_;
  SendEvent(WidgetEvent::Commit, *value);
}
