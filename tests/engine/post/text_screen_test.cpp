#include "engine/post/text_screen.h"

#include <random>

#include "engine/post/post_messages.h"
#include "engine/post/text_drawing.h"
#include "platform/base/format.h"
#include "platform/base/line_breaks.h"
#include "platform/base/text.h"
#include "tests/fixtures/engine/engine_fixture.h"

namespace {

using Lines = std::vector<std::u16string>;

class Text : public EngineTest {
 protected:
  // What the console is sent.
  std::u16string Flush() {
    firmware.text.printed.clear();
    MarkAllRowsDirty();
    FlushScreen();
    return firmware.text.printed;
  }
};

TEST_F(Text, TheFlushWritesOnlyWhatHasChanged) {
  EXPECT_EQ(Flush().size(), kTextCells - 1);
  EXPECT_EQ(Flush(), u"");
  DrawString(40, 3, u"middle", kKeepAttribute);
  EXPECT_EQ(Flush(), u"middle");
  DrawString(4, 3, u"near", kKeepAttribute);
  DrawString(90, 4, u"end", kKeepAttribute);
  EXPECT_EQ(Flush(), u"    nearend       ");
  EXPECT_EQ(firmware.text.TextAt(90, 4, 3), u"end");

  // The right half of a wide glyph has to go with the left.
  DrawString(40, 5, u"中", kKeepAttribute);
  Flush();
  DrawString(40, 5, u"a", kKeepAttribute);
  EXPECT_EQ(Flush(), u"a ");
}

TEST_F(Text, TextComesBackAfterTheConsoleWasCleared) {
  DrawString(20, 3, u"kept", kGreyOnBlack);
  Flush();
  auto saved = SaveTextScreen();
  ClearConsole();
  EXPECT_EQ(Flush(), u"kept");
  ClearTextScreen();
  EXPECT_EQ(Flush(), u"");
  RestoreTextScreen(std::move(saved));
  EXPECT_TRUE(firmware.text.Shows(u"kept"));
}

TEST_F(Text, ColourEscapesColourTheTextAndCarryOverLines) {
  DrawTextLines(0, 0, 30, 2, u"a\x1B[1;37;44mb\n\nc\nd", kGreyOnBlack);
  Flush();
  EXPECT_EQ(firmware.text.Row(0), u"ab");
  EXPECT_EQ(firmware.text.At(0, 0).attribute, kGreyOnBlack);
  EXPECT_EQ(firmware.text.At(1, 0).attribute, 0x1F);
  EXPECT_EQ(WrapText(u"\x1B[1;37;44ma\nb", 30), (Lines{u"\x1B[1;37;44ma", u"\x1B[1;37;44mb"}));
}

TEST_F(Text, Wraps) {
  EXPECT_EQ(WrapText(u"aa bb", 3), (Lines{u"aa", u"bb"}));
  EXPECT_EQ(WrapText(u"abcdef", 4), (Lines{u"abcd", u"ef"}));
  EXPECT_EQ(WrapText(u"a\r\n\nb\r", 4), (Lines{u"a", u"", u"b"}));
  EXPECT_EQ(WrapText(u"中中a", 3), (Lines{u"中", u"中a"}));
  EXPECT_EQ(WrapText(u"中中", 1), (Lines{u"中", u"中"}));
  EXPECT_EQ(WrapText(u"", 4), Lines{});
}

TEST_F(Text, ChineseAndJapaneseWrapBetweenCharactersAndOtherLanguagesAtBlanks) {
  struct Case {
    std::u16string_view text;
    size_t columns;
    Lines lines;
  };
  const Case cases[] = {
      {u"設定を保存して終了します。", 20, {u"設定を保存して終了し", u"ます。"}},
      {u"保存しました。", 12, {u"保存しまし", u"た。"}},
      {u"値は「標準」です", 6, {u"値は", u"「標", u"準」で", u"す"}},
      {u"項目を選んで Enter を押すか + をクリック",
       24,
       {u"項目を選んで Enter を押", u"すか + をクリック"}},
      {u"容量为1024MB", 9, {u"容量为", u"1024MB"}},
      {u"保存 Save changes", 10, {u"保存 Save", u"changes"}},
      {u"Einstellungen speichern und beenden", 28, {u"Einstellungen speichern und", u"beenden"}},
      {u"설정을 저장합니다", 10, {u"설정을", u"저장합니다"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, c.columns), c.lines) << &c - cases;
}

// A line never starts with a mark that belongs to the character before it, nor with the second
// half of a surrogate pair; a blank just past the last column ends the line as well as one before
// it; and the blanks at a break go with the break, so that no line is only blanks. The fake font
// gives each unit from U+2E80 on, surrogates among them, two columns.
TEST_F(Text, WrappedLinesHoldWholeCharactersAndWords) {
  struct Case {
    std::u16string_view text;
    size_t columns;
    Lines lines;
  };
  const Case cases[] = {
      {u"abcd efgh", 4, {u"abcd", u"efgh"}},
      {u"Fan stopped", 3, {u"Fan", u"sto", u"ppe", u"d"}},
      {u"Fan CPU_FAN1 stopped", 12, {u"Fan CPU_FAN1", u"stopped"}},
      // Decomposed kana: the voiced mark stays with its kana.
      {u"ファイルか\u3099壊れています", 10, {u"ファイル", u"か\u3099壊れて", u"います"}},
      {u"e\u0301e\u0301e\u0301", 3, {u"e\u0301", u"e\u0301", u"e\u0301"}},
      {u"か\u3099か\u3099", 1, {u"か\u3099", u"か\u3099"}},
      {u"葛\uFE00Enter", 6, {u"葛\uFE00", u"Enter"}},
      {u"設定葛\uFE00", 6, {u"設定", u"葛\uFE00"}},
      {u"設定葛\U000E0100", 6, {u"設定", u"葛\U000E0100"}},
      {u"設定\u3000保存", 4, {u"設", u"定\u3000", u"保存"}},
      {u"𠮟𠮟𠮟", 10, {u"𠮟𠮟", u"𠮟"}},
      {u"𠮟𠮟𠮟", 3, {u"𠮟", u"𠮟", u"𠮟"}},
      {u"aa   bb", 3, {u"aa", u"bb"}},
      {u"ab    ", 3, {u"ab"}},
      {u"  abcdef", 4, {u"  ab", u"cdef"}},
      {u"      abc", 4, {u"abc"}},
      {u"中 a", 1, {u"中", u"a"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, c.columns), c.lines) << &c - cases;
}

// Whatever the text, a wrapped line fits its width unless it holds one character with its marks,
// holds more than blanks, starts neither with a mark nor with half a pair, and no character but the
// blanks at a break is lost.
TEST_F(Text, AnyTextWrapsIntoWholeCharactersThatFit) {
  const std::u16string_view pieces[] = {
      u"a",        u" ",      u"中", u"か\u3099", u"𠮟", u"e\u0301\u0301",
      u"葛\uFE00", u"\u3000", u"。", u"「",       u"-",  u"\x1B[1;31;40m"};
  const auto is_low_surrogate = [](char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
  const auto shown = [](std::u16string_view text, bool blanks) {
    std::u16string characters;
    for (size_t i = 0; i < text.size(); ++i) {
      if (const size_t escape = ColorEscapeLength(text.substr(i))) {
        i += escape - 1;
      } else if (blanks || text[i] != u' ') {
        characters += text[i];
      }
    }
    return characters;
  };
  std::minstd_rand random(1);
  for (int round = 0; round < 3000; ++round) {
    std::u16string text;
    for (size_t count = random() % 12; count > 0; --count) text += pieces[random() % 12];
    const size_t width = 1 + random() % 8;
    const Lines lines = WrapText(text, width);
    std::u16string kept;
    for (const std::u16string& line : lines) {
      const std::u16string characters = shown(line, true);
      kept += shown(line, false);
      if (lines.size() == 1) continue;
      const bool one_character = std::ranges::count_if(characters, [&](char16_t unit) {
                                   return !BelongsToPrevious(unit) && !is_low_surrogate(unit);
                                 }) == 1;
      EXPECT_TRUE(ShownColumns(line) <= width || one_character) << round;
      EXPECT_NE(shown(line, false), u"") << round;
      EXPECT_FALSE(BelongsToPrevious(characters[0]) || is_low_surrogate(characters[0])) << round;
    }
    EXPECT_EQ(kept, shown(text, false)) << round;
  }
}

// Escapes and width markers take no columns; an escape stays whole and goes with the text that it
// colours, and the colour in force at the end of a line starts the next one.
TEST_F(Text, ColourEscapesTakeNoColumnsAndStayWholeWhenWrapped) {
  constexpr std::u16string_view kRed = u"\x1B[1;31;40m";
  constexpr std::u16string_view kGrey = u"\x1B[0;37;40m";
  const auto join = [](auto... parts) { return (std::u16string() + ... + std::u16string(parts)); };
  struct Case {
    std::u16string text;
    size_t columns;
    Lines lines;
  };
  const Case cases[] = {
      {join(kRed, u"Check fan"), 9, {join(kRed, u"Check fan")}},
      {join(kRed, u"abcdef"), 4, {join(kRed, u"abcd"), join(kRed, u"ef")}},
      {join(u"abcd", kRed, u"ef"), 4, {u"abcd", join(kRed, u"ef")}},
      {join(u"Fan ", kRed, u"stopped", kGrey, u" now"),
       12,
       {join(u"Fan ", kRed, u"stopped", kGrey), join(kGrey, u"now")}},
      {join(u"設定を", kRed, u"保存", kGrey, u"します"),
       6,
       {u"設定を", join(kRed, u"保存", kGrey, u"し"), join(kGrey, u"ます")}},
      {join(kRed, u" abcdef"), 4, {join(kRed, u" abc"), join(kRed, u"def")}},
      {join(kRed, u"中中"), 1, {join(kRed, u"中"), join(kRed, u"中")}},
      {u"\uFFF1ab\uFFF0cd", 4, {u"\uFFF1ab\uFFF0cd"}},
      {join(u"abcd", kRed, u" efgh"), 4, {join(u"abcd", kRed), join(kRed, u"efgh")}},
      {join(u"ab ", kRed, u" cd"), 3, {u"ab", join(kRed, u"cd")}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, c.columns), c.lines) << &c - cases;

  DrawTextLines(0, 0, 6, 3, cases[4].text, kGreyOnBlack);
  Flush();
  EXPECT_EQ(firmware.text.At(0, 1).character, u'保');
  EXPECT_EQ(firmware.text.At(0, 1).attribute, 0x0C);
  EXPECT_EQ(firmware.text.At(4, 1).character, u'し');
  EXPECT_EQ(firmware.text.At(4, 1).attribute, kGreyOnBlack);
}

// Every character of a wrapped text keeps the colour that it has on one line, also after an escape
// that leaves numbers out and so keeps those of an earlier one, and when the numbers in force would
// not fit in one escape as they stand.
TEST_F(Text, WrappedLinesKeepTheColoursOfTheWholeText) {
  const auto shown = [&](size_t first_row, size_t rows) {
    std::vector<std::pair<char16_t, uint8_t>> cells;
    for (size_t row = first_row; row < first_row + rows; ++row) {
      for (size_t column = 0; column < 30; ++column) {
        const auto cell = firmware.text.At(column, row);
        if (cell.character != u' ') cells.emplace_back(cell.character, cell.attribute);
      }
    }
    return cells;
  };
  for (const std::u16string_view text :
       {u"\x1B[1;33;41mab \x1B[44mcd ef", u"\x1B[1;33;41mWarning:\x1B[0m fan stopped",
        u"a \x1B[1;32;44mb \x1B[;30mc \x1B[m d", u"\x1B[1;254;m\x1B[254mab cd ef",
        u"\x1B[100;3;m\x1B[4mab cd ef"}) {
    ClearTextScreen();
    DrawString(0, 0, text, 0x1F);
    DrawTextLines(0, 2, 5, 10, text, 0x1F);
    Flush();
    EXPECT_EQ(shown(2, 10), shown(0, 1)) << text.size();
  }
}

// A wrapped line fills its width with the text alone, so an escape in it must not push the text
// off centre, cut it or colour the cells behind it.
TEST_F(Text, ColouredTextIsAlignedAndFilledByTheCellsItTakes) {
  DrawAlignedString(0, 6, 0, TextAlignment::Center, u"\x1B[1;31;40mabcdef", kGreyOnBlack);
  DrawAlignedString(0, 10, 1, TextAlignment::Center, u"\x1B[1;31;40mab", kGreyOnBlack);
  DrawAlignedString(0, 10, 2, TextAlignment::Right, u"\x1B[1;31;40mab", kGreyOnBlack);
  DrawString(0, 3, u"\x1B[1;31;40mab", 0x1F);
  Flush();
  EXPECT_EQ(firmware.text.Row(0), u"abcdef");
  EXPECT_EQ(firmware.text.Row(1), u"    ab");
  EXPECT_EQ(firmware.text.Row(2), u"        ab");
  EXPECT_EQ(firmware.text.At(1, 3).attribute, 0x0C);
  EXPECT_EQ(firmware.text.At(2, 3).attribute, kGreyOnBlack);
}

TEST_F(Text, AlignsAndFrames) {
  DrawAlignedString(0, 80, 0, TextAlignment::Center, u"0123456789", kGreyOnBlack);
  DrawAlignedString(0, 80, 1, TextAlignment::Right, u"0123456789", kGreyOnBlack);
  DrawAlignedString(2, 6, 2, TextAlignment::Center, u"0123456789", kGreyOnBlack);
  DrawWindow(1, 4, 4, 3, 0x1F, true, true);
  Flush();
  EXPECT_EQ(firmware.text.Row(0).find(u'0'), 35U);
  EXPECT_EQ(firmware.text.Row(1).find(u'0'), 70U);
  EXPECT_EQ(firmware.text.Row(2), u"  0123");
  EXPECT_EQ(firmware.text.Row(4) + firmware.text.Row(5) + firmware.text.Row(6), u" ┌──┐ │  │ └──┘");
  EXPECT_EQ(firmware.text.At(4, 6).attribute, 0x1F);
  EXPECT_EQ(firmware.text.At(6, 7).attribute, 0);
}

TEST_F(Text, NothingIsDrawnOffTheScreen) {
  for (const size_t far : {size_t{99}, size_t{100}, SIZE_MAX}) {
    DrawWindow(far, 29, far, far, 0x1F, true, true);
    DrawWindow(98, far, far, far, 0x1F, true, true);
    DrawString(far, 30, std::u16string(300, u'中'), 0x1F);
  }
  Flush();
  for (size_t row = 0; row < kMaxTextRows; ++row)
    EXPECT_EQ(firmware.text.Row(row), row == 29 ? std::u16string(99, u' ') + u"┌" : u"");

  FillTextRect(0, 0, SIZE_MAX, SIZE_MAX, 0x20);
  Flush();
  EXPECT_EQ(firmware.text.At(98, 29).attribute, 0x20);
  EXPECT_EQ(firmware.text.At(99, 0).attribute, kGreyOnBlack);
  EXPECT_EQ(firmware.text.At(0, 30).attribute, kGreyOnBlack);

  SetPostMessageArea(500);
  PrintPostText(std::u16string(200, u'\n') + u"last", true);
  EXPECT_EQ(firmware.text.Row(30), u"last");
}

TEST_F(Text, MessagesWaitForTheirPlaceAndThenScroll) {
  PostArea() = {.bottom = 24, .right = 80};
  PrintPostText(u"a\rb", false);
  PrintPostText(u"c", true);
  EXPECT_EQ(firmware.text.printed, u"");
  SetPostMessageArea(3);
  EXPECT_EQ(firmware.text.Row(3), u"bc");
  PrintPostText(std::u16string(81, u'x'), true);
  EXPECT_EQ(firmware.text.Row(5), u"x");

  for (int line = 0; line < 30; ++line) PrintPostText(Format(u"line %d", line), true);
  EXPECT_EQ(firmware.text.Row(0), u"");
  EXPECT_EQ(firmware.text.Row(3), u"line 8");
  EXPECT_EQ(firmware.text.Row(24), u"line 29");
}

// A message goes on from where the one before it ended, in cells: an escape takes none and a wide
// character two.
TEST_F(Text, MessagesGoOnFromTheCellAfterTheLastOne) {
  PostArea() = {.bottom = 24, .right = 80, .placed = true};
  PrintPostText(u"\x1B[1;31;40mError:", false);
  PrintPostText(u" next", false);
  EXPECT_EQ(firmware.text.Row(0), u"Error: next");
  EXPECT_EQ(PostArea().cursor_column, 11U);
  PrintPostText(u"", true);
  PrintPostText(u"中文", false);
  PrintPostText(u" next", false);
  EXPECT_EQ(firmware.text.Row(1), u"中文 next");
  EXPECT_EQ(PostArea().cursor_column, 9U);

  // An escape does not make a full line wrap early.
  PrintPostText(u"", true);
  PrintPostText(u"\x1B[1;31;40m" + std::u16string(80, u'x'), true);
  EXPECT_EQ(firmware.text.Row(2), std::u16string(80, u'x'));
  EXPECT_EQ(firmware.text.Row(3), u"");
}

TEST_F(Text, FallsBackWhenNoModeHasItsSize) {
  firmware.text.sizes[2] = {128, 40};
  SelectTextMode();
  EXPECT_EQ(firmware.text.mode->mode, 0);
  EXPECT_EQ(TextScreen().columns, 80U);
  EXPECT_EQ(TextScreen().rows, 24U);
}

}  // namespace
