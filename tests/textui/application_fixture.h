// The text-mode menu over a real model, with the run loop that the driver does not have.
#pragma once

#include "tests/fixtures/engine/model_fixture.h"
#include "tests/textui/text_screen_test.h"
#include "textui/application/application.h"

class ApplicationTest : public WithTextScreen<ModelTest> {
 protected:
  static constexpr uint16_t kFirstPage = 1;
  static constexpr size_t kPromptColumn = 3;
  static constexpr size_t kValueColumn = 40;
  static constexpr size_t kFirstRow = 3;

  // `forms` starts with a var store of 64 bytes and the form "Main".
  ApplicationTest();

  // Makes `forms` the built-in form set, and shows its first page. The forms with ids up to
  // `last_tab` are top-level pages.
  void Start(uint16_t last_tab = 1);
  void StartOnModel(uint16_t page);

  // Runs the menu until the script is through. A dialog takes its keys from the same list.
  void Press(const std::vector<Key>& keys);
  void Type(std::u16string_view text);
  void Point(uint32_t column, uint32_t row, PointerEventKind kind);

  // Adds a check that a box with this text is open at that point of the script.
  void ExpectBox(std::u16string text);

  std::u16string Prompt(size_t row) const;
  std::u16string Value(size_t row) const;
  bool IsFocused(size_t row) const { return screen.At(kPromptColumn, row).attribute == 0x7F; }
  uint16_t ShownFormId() const { return GetPageRecord(*application->ShownPage())->form_id; }

  FormBuilder forms{kTestFormSet, u"Test"};
  Application* application = nullptr;
  int escapes = 0;            // Those that reached the application's hot key.
  bool own_hot_keys = false;  // Starts the menu with its own function keys instead.

 private:
  void Draw();
  void Offer();
};
