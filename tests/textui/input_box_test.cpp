#include <array>

#include "engine/post/display_services.h"
#include "engine/strings/text_metrics.h"
#include "platform/base/events.h"
#include "platform/base/text.h"
#include "tests/textui/text_screen_test.h"

namespace {

using Class = InputField::CharacterClass;

class InputBoxTest : public TextScreenTest {
 protected:
  Status Show(std::vector<InputField> fields, InputValidator validate = nullptr) {
    return ShowTextInputBox(Engine().engine_hii_handle, Token(StringId::Warning), fields.data(),
                            fields.size(), validate);
  }
  InputField Field(char16_t* text, uint8_t length, Class allowed = Class::Any,
                   bool masked = false) {
    return {Token(StringId::Monday), length, allowed, masked, text};
  }

  std::array<char16_t, 9> first{};
  std::array<char16_t, 9> second{};
};

bool EFIAPI OnlyNewCharacters(uint16_t, char16_t character, const char16_t* text) {
  return std::u16string_view(text).find(character) == std::u16string_view::npos;
}

TEST_F(InputBoxTest, EveryCharacterMustSuitItsField) {
  struct Case {
    Class allowed;
    bool masked;
    std::u16string_view kept;
  };
  const Case cases[] = {
      {Class::Digits, false, u"12"},
      {Class::Letters, false, u"kk"},
      {Class::LettersAndDigits, false, u"1kk2"},
      {Class::Validated, false, u"1k@-é2"},
      {Class::Any, false, u"1k@-ék@2"},
      {Class::Any, true, u"1k@-k@2"},
  };
  for (const Case& c : cases) {
    first = {};
    script.Type(u"1k@-ék@2\r");
    EXPECT_EQ(Show({Field(first.data(), 8, c.allowed, c.masked)}, OnlyNewCharacters),
              Status::Success);
    EXPECT_EQ(first.data(), c.kept);
  }
}

TEST_F(InputBoxTest, EditsSeveralFieldsAndWritesThemOnlyAtTheEnd) {
  const std::vector fields{Field(first.data(), 4), Field(second.data(), 8, Class::Any, true)};
  first = {u'a', u'b', u'c', u'd', u'e', u'f'};  // Longer than the field.

  script.Type(u"\b\bx\rpw");
  Queue({kEsc});
  EXPECT_EQ(Show(fields), Status::Aborted);
  EXPECT_EQ(std::u16string(first.data()), u"abcdef");
  EXPECT_EQ(second[0], 0);

  const RaisedTpl caller_level(efi::Tpl::Callback);
  script.Type(u"\b\bxyz\tpw").Then([&] {
    EXPECT_TRUE(screen.Shows(u"Monday  [abxy]") && screen.Shows(u"Monday  [**      ]"));
    EXPECT_EQ(CurrentTpl(), efi::Tpl::Application);
  });
  Queue({kUp, u'\b', kEnter, kEnter});
  EXPECT_EQ(Show(fields), Status::Success);
  EXPECT_EQ(std::u16string(first.data()), u"abx");
  EXPECT_EQ(std::u16string(second.data()), u"pw");
  EXPECT_EQ(CurrentTpl(), efi::Tpl::Callback);
  EXPECT_FALSE(screen.Shows(u"Monday"));
}

TEST_F(InputBoxTest, TakesWhatFitsItsColumnsAndHidesTheCursorWhenFull) {
  // A field of five columns, in which a double-width character takes two.
  struct Case {
    std::u16string_view initial;
    std::u16string_view typed;
    std::u16string_view kept;
    std::u16string_view shown;
    bool cursor_visible;
  };
  const Case cases[] = {
      {u"日本", u"語", u"日本", u"日本", true},      // One column is left.
      {u"日本", u"語a", u"日本a", u"日本a", false},  // It takes a narrow one.
      {u"ab", u"日本", u"ab日", u"ab日", true},      // Room for one wide one.
      {u"abcd", u"e", u"abcde", u"abcde", false},    // Every column taken.
      {u"日本語", u"a", u"日本語", u"日本", false},  // The caller's text is wider.
  };
  for (const Case& c : cases) {
    first = {};
    std::ranges::copy(c.initial, first.begin());
    script.Type(c.typed).Then([&] {
      const efi::SimpleTextOutputMode& console = *screen.mode;
      const std::u16string row = screen.Row(static_cast<size_t>(console.cursor_row));
      const size_t open = row.find(u'[');
      ASSERT_NE(open, std::u16string::npos) << Narrow(row);
      EXPECT_EQ(row.find(u']'), open + 6) << Narrow(row);
      EXPECT_TRUE(row.substr(open + 1).starts_with(c.shown)) << Narrow(row);
      const auto after_text = static_cast<int32_t>(open + 1 + GetStringColumns(c.shown));
      EXPECT_EQ(console.cursor_column, after_text) << Narrow(row);
      EXPECT_EQ(console.cursor_visible, c.cursor_visible) << Narrow(row);
    });
    Queue({kEnter});
    EXPECT_EQ(Show({Field(first.data(), 5)}), Status::Success);
    EXPECT_EQ(first.data(), c.kept);
  }
}

TEST_F(InputBoxTest, RefusesWhatItCannotShow) {
  std::array<char16_t, 201> wide{};
  EXPECT_EQ(Show({}), Status::InvalidParameter);
  EXPECT_EQ(Show({Field(nullptr, 4)}), Status::InvalidParameter);
  EXPECT_EQ(Show({Field(first.data(), 0)}), Status::InvalidParameter);
  EXPECT_EQ(Show({Field(wide.data(), 200)}), Status::Unsupported);
  EXPECT_EQ(Show(std::vector(28, Field(first.data(), 4))), Status::Unsupported);
  EXPECT_EQ(screen.printed, u"");
}

}  // namespace
