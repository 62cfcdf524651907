// A popup with one line of text to edit. It reports a PopupResult for Enter and PopupAbandoned for
// Esc, which also brings back the text from before the edit.
#pragma once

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
  void BeginEdit();
  void Type(const KeyRecord& key);
  void Backspace();
  void Abandon();

  // Both strings get their full capacity at once, so that growing leaves no copy behind.
  std::u16string text_;
  std::u16string saved_text_;
  size_t maximum_length_;
  bool masked_;
  int edit_rows_ = 1;
  int cursor_column_ = 0;
  int cursor_row_ = 0;
};
