// The keyboard and the text console. Both live on one handle, which the system table names.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/protocols/key_code_input.h"

// One queue of keys behind Simple Text Input, its Ex form and the key-code protocol.
class FakeKeyboard {
 public:
  void Install(bool with_key_code_protocol = true);

  // These type at once; Script types when the code under test is ready for it.
  void Push(const KeyRecord& key) { keys_.push_back(key); }
  void PushKey(uint16_t scan_code, uint32_t shift_state = 0);
  void PushCharacter(char16_t character, uint32_t shift_state = 0);
  bool Empty() const { return keys_.empty(); }

  Status Read(KeyRecord& key);
  Status Clear();

  efi::SimpleTextInput input{};
  efi::SimpleTextInputEx input_ex{};
  KeyCodeInputProtocol key_code{};

 private:
  std::deque<KeyRecord> keys_;
};

// Modes 0 (80x25), 1 (missing) and 2 (100x31); it starts in the last.
class FakeTextOutput : public efi::SimpleTextOutput {
 public:
  struct Cell {
    char16_t character = u' ';
    uint8_t attribute = 0x07;
  };

  struct Size {
    size_t columns;
    size_t rows;
  };

  FakeTextOutput();
  void Install();

  Size CurrentSize() const { return sizes[state_.mode]; }
  Cell At(size_t column, size_t row) const { return cells_.at(row).at(column); }
  std::u16string TextAt(size_t column, size_t row, size_t count) const;
  // Without its trailing blanks.
  std::u16string Row(size_t row) const;
  bool Shows(std::u16string_view text) const;

  std::vector<Size> sizes = {{80, 25}, {0, 0}, {100, 31}};
  bool reset_keeps_mode = true;
  std::u16string printed;  // All that OutputString was given.

 private:
  Status DoReset(bool);
  Status Print(const char16_t* text);
  Status Test(const char16_t*) { return Status::Success; }
  Status Query(size_t number, size_t* columns, size_t* rows);
  Status Select(size_t number);
  Status Color(size_t attribute);
  Status Clear();
  Status MoveCursor(size_t column, size_t row);
  Status ShowCursor(bool visible);
  void NewLine();

  efi::SimpleTextOutputMode state_{};
  std::vector<std::vector<Cell>> cells_;
};
