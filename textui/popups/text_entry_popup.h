// A popup with one line of text to edit. It reports a PopupResult for Enter and PopupAbandoned for
// Esc, which also brings back the text from before the edit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "textui/popups/base_popup.h"

class TextEntryPopup : public BasePopup {
 public:
  // A masked popup shows '*' for every character and takes printable ASCII only.
  TextEntryPopup(std::u16string_view title, size_t maximum_length, bool masked);

  // Wipes the text, which may be a password.
  ~TextEntryPopup() override;

  // Cuts the text to the maximum length.
  void SetText(std::u16string_view text);
  // Makes the popup a field of one line: it then takes no character that would not fit in these
  // columns, where a double-width character takes two.
  void LimitToColumns(int columns) { column_limit_ = columns; }
  // Whether the text has reached its length or the field its last column.
  bool IsFull() const;
  const std::u16string& text() const { return text_; }
  std::u16string DisplayedText() const;
  size_t maximum_length() const { return maximum_length_; }

  // Whether the action is a key that adds its character to the text, room permitting.
  static bool IsTyping(const ActionSource& source);

  // Shows the popup over the saved screen until the user ends it. True for Enter.
  bool RunTextEntryPopupLoop();

  Status OnDraw();
  Status OnProcessAction(ActionSource& source);
  bool OnSetFocus(bool focus);

 private:
  int FirstEditRow() const;
  bool HasRoomFor(char16_t character) const;
  void BeginEdit();
  void Type(const KeyRecord& key);
  void Backspace();
  void Abandon();

  // Both strings get their full capacity at once, so that growing leaves no copy behind.
  std::u16string text_;
  std::u16string saved_text_;
  size_t maximum_length_;
  std::optional<int> column_limit_;
  bool masked_;
  int edit_rows_ = 1;
  int cursor_column_ = 0;
  int cursor_row_ = 0;
};
