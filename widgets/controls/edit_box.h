// Edits a number, a string or a password as text. Give it its NumericRange or LengthRange before
// its value type, and both before its value.
//
// It sends EditStarted while keys are typed, and Commit with a number of 64 bits or with the text,
// zero-padded to the maximum length and a NUL. A password box also sends each typed key and
// Backspace as a key report, with the character as the value.
#pragma once

#include <cstdint>
#include <string>

#include "widgets/controls/simple_control.h"

struct NumericRange;

// The callback's answer to a password key that the box must not store.
inline constexpr Status kDropPasswordCharacter = Status::Aborted;

// The bits of GetEditCommitSource.
inline constexpr uint32_t kCommittedByPlus = 1;
inline constexpr uint32_t kCommittedByMinus = 2;

// While '+' or '-' commits a string, the bit of that key; else 0.
uint32_t GetEditCommitSource();

class CEditBox : public CSimpleControl {
 public:
  explicit CEditBox(CView* parent);
  ~CEditBox() override;

  void ApplyProperties(const PropertyList& properties) override;
  void SetValueType(ValueType type) override;
  void SetValue(Bytes value) override;
  void UpdateVisualState() override;
  CView* GetContent() override;

  void OnClick(const PointerEvent& event) override;
  void OnMouseUpOutside(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override;
  void OnBlur() override;
  void OnWidthChanged() override { FitLabelWidth(*label_); }
  void OnHeightChanged() override { FitLabelHeight(*label_); }

  const CTextLabel& TextLabel() const { return *label_; }

 private:
  enum class CommitCause { Enter, Leaving };

  bool IsPassword() const { return GetValueType() == ValueType::Password; }
  bool IsString() const { return GetValueType() == ValueType::String; }
  bool IsNumber() const { return IsNumericType(GetValueType()); }
  bool IsFull() const { return edit_text_.size() >= maximum_count_; }
  void TakeCountsFrom(const NumericRange& range);
  void WipeTexts();

  void Display(std::u16string_view text);
  void RestoreEditText();
  void ShowNumber(uint64_t number);
  std::optional<uint64_t> ParseNumber(std::u16string_view text) const;

  bool EnterCharacter(ControlAction action);
  bool AppendPasswordCharacter(ControlAction action, char16_t character);
  void AppendDigit(char16_t character);
  bool AppendSpace();
  bool DeleteCharacter();
  bool Step(ControlAction action);
  void StepNumber(bool up);

  bool Commit(CommitCause cause);
  void CommitPendingEdit();
  bool CommitPassword(CommitCause cause);
  bool MoveFocusOn();
  void CommitString();
  void CommitNumber();
  void CommitText();

  CTextLabel* label_;
  // The text of the value, which a refused edit goes back to.
  std::u16string shown_text_;
  // Never longer than the maximum count, so it never moves in memory.
  std::u16string edit_text_;
  // Digits of a number, characters of a text.
  size_t minimum_count_ = 0;
  size_t maximum_count_ = 0;
  DisplayFlag display_ = DisplayFlag::SignedDecimal;
  bool commit_on_leave_ = false;
  // An edit has started and has not been committed.
  bool pending_ = false;
};
