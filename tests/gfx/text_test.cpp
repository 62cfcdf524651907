// Labels, text layout and fonts, with real drawing.
#include <random>
#include <vector>

#include "gfx/text/text_label.h"
#include "gfx/text/text_layout.h"
#include "platform/base/format.h"
#include "platform/base/line_breaks.h"
#include "platform/base/text.h"
#include "tests/fakes/host_files.h"
#include "tests/fixtures/gfx/graphics_test.h"

namespace {

// Puts text labels on a test page, draws them and compares the pixels they leave with positions
// worked out beforehand. AddLabel makes a label, its fields are then set directly, and InkOf or
// Paint redraws the page before pixels are read. BrokenLines and the line break tests skip the
// drawing and ask the layout and measuring functions for character positions. Expected widths
// mostly come from MeasureTextRange with the label's own Paint(), so they follow the font in use.
// Tests that call Restart make their labels again afterwards, and the last two work on the font
// host and its fallback chain.
constexpr Color kGrey = 0xFF9E9E9E;
constexpr Color kRed = 0xFFFF0037;
constexpr Color kGreen = 0xFF178918;
constexpr std::u16string_view kRussian = u"Настройки системы";
constexpr std::u16string_view kJapanese = u"日本語のセットアップ";

class TextTest : public GraphicsTest {
 protected:
  // The text goes in last, when the frame and colour are already set. White is the colour the
  // pixel checks expect where nothing else is chosen, so a test that wants another sets it on the
  // view afterwards.
  CTextLabel* AddLabel(const Rect& frame, std::u16string_view text = {}) {
    auto* label = Create<CTextLabel>(page);
    Place(label->GetView(), frame);
    label->GetView()->SetTextColor(kWhite);
    label->SetText(text);
    return label;
  }

  // The lines of `text` in a layout as wide as `room`, joined by '|'.
  static std::u16string BrokenLines(std::u16string_view text, std::u16string_view room,
                                    const TextPaint& paint) {
    CTextLayout layout;
    layout.SetText(text, paint);
    // The width is given as a sample text and measured with the same paint, so a case can say "as
    // wide as these characters" without knowing any glyph widths.
    layout.rect = Rect::FromSize(0, 0, MeasureTextRange(room, paint), 100);
    std::u16string lines;
    for (const CTextLayout::Line& line : layout.BreakLines()) {
      if (!lines.empty()) lines += u'|';
      // `end` is exclusive, and both positions count UTF-16 units, so a surrogate pair takes two.
      lines += text.substr(line.start, line.end - line.start);
    }
    return lines;
  }

  // Relative to the label's view.
  Rect InkOf(const CTextLabel* label) {
    // Tests change fields such as `vertical_placement` and `caret_index` by plain assignment, so
    // the view is asked for a redraw here. Without it the next Paint could leave the old pixels in
    // place.
    label->GetView()->RequestUpdate();
    Paint();
    const Rect bounds = label->GetView()->GetBounds();
    // Bounds are in page coordinates. Taking off the view's own corner lets a test compare two
    // states of a label, or give an offset, without regard to where the label stands.
    return BoundsOfInk(bounds, kPageColor).Moved(-bounds.left, -bounds.top);
  }
};

TEST_F(TextTest, AutoSizedLabelIsOneLineHighAndShowsItsLastWord) {
  CTextLabel* label = AddLabel(Rect::FromSize(10, 10, 0, 0));
  label->GetView()->SetAutoSize(true);
  // Automatic sizing is already on when this text arrives, so the 0 by 0 frame has to grow with
  // it. The height is read before anything has been painted.
  label->SetText(u"Load optimized defaults now");
  EXPECT_EQ(label->GetView()->GetHeight(), 26);
  // The ink has to end within two pixels of the right edge: a view measured too narrow would wrap
  // or cut "now", and one too wide would leave a gap.
  EXPECT_GE(InkOf(label).right, label->GetView()->GetWidth() - 2);
}

TEST_F(TextTest, PlacementAndAlignmentMoveTheLine) {
  CTextLabel* label = AddLabel(Rect::FromSize(10, 10, 300, 62), u"Hello");
  label->vertical_placement = VerticalPlacement::Top;
  const Rect top_left = InkOf(label);
  label->vertical_placement = VerticalPlacement::Center;
  // A line takes 22 pixels of the 62, which leaves 40 free: centred it moves down by 20, and at
  // the bottom by the full 40.
  EXPECT_EQ(InkOf(label), top_left.Moved(0, 20));

  // The horizontal room left beside the word. Centring uses half of it, rounded down, and right
  // alignment uses it all less `right_inset`, hence `spare - 7` below.
  const int spare = 300 - MeasureTextRange(u"Hello", label->Paint());
  label->vertical_placement = VerticalPlacement::Bottom;
  label->horizontal_alignment = TextAlignment::Center;
  EXPECT_EQ(InkOf(label), top_left.Moved(spare / 2, 40));
  label->horizontal_alignment = TextAlignment::Right;
  label->right_inset = 7;
  EXPECT_EQ(InkOf(label), top_left.Moved(spare - 7, 40));
}

TEST_F(TextTest, EscapesColourTheCharactersAfterThem) {
  // The second escape comes just after the blank, so the ink splits at the measured width of
  // "SATA6G_2: ": grey before it, white from there on.
  CTextLabel* drive = AddLabel(Rect::FromSize(0, 0, 500, 60), u"\x1b[;37;mSATA6G_2: \x1b[;45;mN/A");
  // The first escape holds the real control character, while the second is spelled out as a
  // backslash followed by "x1b", and both have to work. The third is a real one again but lacks
  // the semicolons.
  CTextLabel* twice =
      AddLabel(Rect::FromSize(0, 100, 500, 60), u"\x1b[;32;m\\x1b[;31;mHH\x1b[32mHH");
  drive->font_size = twice->font_size = 40;
  // Both parts of the text follow an escape, so the view's own colour must not show up anywhere.
  // Green makes a leak countable.
  drive->GetView()->SetTextColor(kGreen);
  Paint();

  const int boundary = MeasureTextRange(u"SATA6G_2: ", drive->Paint());
  const Rect area = drive->GetView()->GetBounds();
  EXPECT_LT(BoundsOfColor(area, kGrey).left, 10);
  EXPECT_GE(BoundsOfColor(area, kWhite).left, boundary);
  EXPECT_EQ(CountPixels(area, kGreen), 0);
  // Red has to reach past the width of three H, so it goes on after the third escape. With no
  // green pixels either, "[32m" without semicolons does not switch the colour.
  EXPECT_GT(BoundsOfColor(twice->GetView()->GetBounds(), kRed).right,
            MeasureTextRange(u"HHH", twice->Paint()));
  EXPECT_EQ(CountPixels(twice->GetView()->GetBounds(), kGreen), 0);
}

TEST_F(TextTest, TabsPutCellsInColumnsAndTheLastCellWrapsInItsOwn) {
  CTextLabel* label = AddLabel(Rect::FromSize(0, 0, 300, 0));
  // With wrapping off, the first cells stay on one line. The cell after the last stop wraps all
  // the same, within the space from 150 to the right edge.
  label->word_wrap = false;
  label->GetView()->SetAutoHeight(true);
  label->tab_stops = {{100, TextAlignment::Right}, {150, TextAlignment::Left}};
  // Paints, then finds the ink in one vertical strip of the label, with `left` and `right` counted
  // from the label's edge. The strip from 25 to 110 passes over the leading "W" and ends before
  // the name at 150.
  const auto cell_ink = [&](int left, int right) {
    Paint();
    const Rect bounds = label->GetView()->GetBounds();
    const Rect column{bounds.left + left, bounds.top, bounds.left + right, bounds.bottom};
    return BoundsOfInk(column, kPageColor).Moved(-bounds.left, -bounds.top);
  };
  // Three widths of middle cell show that the stop holds the right edge at 100 while the left edge
  // moves with the text. The few pixels of tolerance allow for the blank margin around glyphs.
  for (std::u16string_view size : {u"7", u"1234567", u"<DIR>"}) {
    label->SetText(Format(u"W\t%s\tname", size));
    Paint();
    const int width = MeasureTextRange(size, label->Paint());
    EXPECT_NEAR(cell_ink(25, 110).right, 100, 2) << Narrow(size);
    EXPECT_NEAR(cell_ink(25, 110).left, 100 - width, 3) << Narrow(size);
    EXPECT_NEAR(cell_ink(140, 300).left, 150, 2) << Narrow(size);
  }
  // The height with a single line, kept as the yardstick for the wrapped text below.
  const int one_line = label->GetView()->GetHeight();
  label->SetText(u"W\t1\t" + std::u16string(40, u'W'));
  Paint();
  EXPECT_GT(label->GetView()->GetHeight(), one_line + 10);
  // Only the last cell may grow downwards. The strip left of 140 still holds one line of ink
  // although the label is now taller.
  EXPECT_LT(cell_ink(0, 140).Height(), one_line);
  EXPECT_GT(cell_ink(140, 300).Height(), one_line);
  EXPECT_NEAR(cell_ink(140, 300).left, 150, 2);

  // Past its last stop, and without stops at all, a tab is drawn as the space it is measured as.
  label->SetText(u"W\t1\tname\tbit");
  // Two stops serve the first two tabs, so the third has none left. The same strip is then drawn
  // with a blank in its place and has to match exactly.
  const Rect two_stops = cell_ink(140, 300);
  label->SetText(u"W\t1\tname bit");
  EXPECT_EQ(cell_ink(140, 300), two_stops);
  label->tab_stops.clear();
  // Right alignment depends on the measured width of the whole line, so it would shift if a tab
  // were measured differently from the way it is drawn.
  for (const TextAlignment alignment : {TextAlignment::Left, TextAlignment::Right}) {
    label->horizontal_alignment = alignment;
    label->SetText(u"W 1 name");
    const Rect spaces = cell_ink(0, 300);
    label->SetText(u"W\t1\tname");
    EXPECT_EQ(cell_ink(0, 300), spaces);
  }
}

TEST_F(TextTest, SixtyLinesAreAllShown) {
  std::u16string text;
  // The text ends in a line feed, yet the height expected below is for 60 lines, not 61: the empty
  // last line adds nothing.
  for (int line = 1; line <= 60; ++line) text += Format(u"Line %d\n", line);
  CTextLabel* label = AddLabel(Rect::FromSize(0, 0, 200, 0));
  label->font_size = 8;
  label->GetView()->SetAutoHeight(true);
  label->SetText(text);
  Paint();
  // At size 8 a line is 12 pixels high, and 4 more belong to the label: 60 * 12 + 4 = 724. This is
  // an ASSERT because the rows examined next mean nothing if the height is wrong.
  ASSERT_EQ(label->GetView()->GetHeight(), 60 * 12 + 4);
  for (int line = 0; line < 60; ++line) {
    // Two of the four extra pixels lie above the text. Line index 2 is therefore looked for from y
    // = 2 + 24 = 26 to 38.
    EXPECT_FALSE(BoundsOfInk(Rect::FromSize(0, 2 + line * 12, 200, 12), kPageColor).IsEmpty())
        << line;
  }
}

TEST_F(TextTest, LinesBreakAtWordsBlanksAndLineFeeds) {
  const TextPaint paint = AddLabel({})->Paint();
  const auto room = [&](std::u16string_view text) { return MeasureTextRange(text, paint); };
  // The result is the index at which the next line starts. The blank after "aa" stays on the first
  // line, which gives 3.
  EXPECT_EQ(FindLineBreak(u"aa bb", paint, room(u"aa b")), 3u);
  // Blanks may hang over the edge: the room is only as wide as "aa", yet the three blanks go with
  // it and the next line starts at 5.
  EXPECT_EQ(FindLineBreak(u"aa   bb", paint, room(u"aa")), 5u);
  // A word too long for the room is cut between characters.
  EXPECT_EQ(FindLineBreak(u"aa bb", paint, room(u"a")), 1u);
  // Even a room of one pixel takes one character. With 0 as the result, a loop over the lines
  // would make no progress.
  EXPECT_EQ(FindLineBreak(u"aa bb", paint, 1), 1u);
  // A line feed ends the line however much room is left, and it counts as part of that line.
  EXPECT_EQ(FindLineBreak(u"a\nbb", paint, 500), 2u);
  // A character that starts inside the room counts even if it ends outside: one pixel beyond "aa"
  // is enough for a third.
  EXPECT_EQ(CountCharsThatFit(u"aaaa", paint, room(u"aa") + 1), 3u);
  // The emoji is a surrogate pair, so one character counts as two units and the pair is not split.
  EXPECT_EQ(CountCharsThatFit(u"\U0001F600a", paint, 1), 2u);
  // U+FFF0 and U+FFF1 take up no width.
  EXPECT_EQ(room(u"a\uFFF1a\uFFF0"), room(u"aa"));
  // A long text measures as the exact sum of its characters, with no rounding that builds up and
  // no upper limit at this length.
  EXPECT_EQ(room(std::u16string(10'000, u'W')), 10'000 * room(u"W"));
}

// Each line is as wide as `room`; the lines come out joined by '|'.
TEST_F(TextTest, ChineseAndJapaneseBreakBetweenCharactersAndOtherLanguagesAtBlanks) {
  struct Case {
    std::u16string_view text;
    std::u16string_view room;
    std::u16string_view lines;
  };
  // In the first case the room holds ten characters and the break falls right after them. In the
  // second it holds six, but the full stop would then start the next line, so the character before
  // it moves down as well. Letters and digits stay together: "1024MB" goes down whole although
  // "10" would have fitted.
  constexpr Case kCases[] = {
      {u"設定を保存して終了します。", u"設定を保存して終了し", u"設定を保存して終了し|ます。"},
      // A closing mark takes the character before it along; an opening one stays with the next.
      {u"保存しました。", u"保存しました", u"保存しまし|た。"},
      {u"値は「標準」です", u"値は「", u"値は|「標|準」で|す"},
      // Small kana and the long vowel mark belong to the character before them.
      {u"セキュリティー", u"セキュ", u"セキュ|リ|ティー"},
      {u"选择项目后按Enter键", u"选择项目后按Ent", u"选择项目后按|Enter键"},
      {u"容量为1024MB", u"容量为10", u"容量为|1024MB"},
      {u"按一下轉盤或箭頭，將系統調整。", u"按一下轉盤或箭頭，將系統調整",
       u"按一下轉盤或箭頭，將系統調|整。"},
      {u"Einstellungen speichern und beenden", u"Einstellungen speichern und",
       u"Einstellungen speichern und |beenden"},
      {u"Lüfter (CPU)", u"Lüfter (C", u"Lüfter |(CPU)"},
      // Korean puts spaces between its words.
      {u"설정을 저장하고 종료합니다", u"설정을 저장하고 종", u"설정을 저장하고 |종료합니다"},
  };
  const TextPaint paint = AddLabel({})->Paint();
  for (const Case& c : kCases) {
    // `c` refers to the element in the array itself, so the subtraction gives the number of the
    // case. With a copy it would not.
    EXPECT_EQ(BrokenLines(c.text, c.room, paint), c.lines) << "case " << &c - kCases;
  }
}

// A line never starts with a mark that belongs to the character before it, nor with an ideographic
// space, and never holds only blanks. Each line is as wide as `room`.
TEST_F(TextTest, LinesHoldWholeCharactersAndNeverOnlyBlanks) {
  struct Case {
    std::u16string_view text;
    std::u16string_view room;
    std::u16string_view lines;
  };
  constexpr Case kCases[] = {
      // Decomposed kana: the voiced mark stays with its kana, which goes with it.
      {u"ファイルか\u3099。", u"ファイルか", u"ファイル|か\u3099。"},
      {u"設定葛\uFE00。", u"設定葛", u"設定|葛\uFE00。"},
      {u"設定葛\U000E0100。", u"設定葛", u"設定|葛\U000E0100。"},
      {u"設定\u3000保存", u"設定", u"設|定\u3000|保存"},
      {u"葛\uFE00Enter", u"Enter", u"葛\uFE00|Enter"},
      {u"e\u0301e\u0301e\u0301", u"e\u0301e", u"e\u0301|e\u0301|e\u0301"},
      {u"か\u3099か\u3099", u"e", u"か\u3099|か\u3099"},
      {u"  abcdef", u"abcd", u"  abc|def"},
      {u"  保存", u"保", u"  保|存"},
      {u"「 -", u"a", u"「 |-"},
  };
  const TextPaint paint = AddLabel({})->Paint();
  for (const Case& c : kCases) {
    EXPECT_EQ(BrokenLines(c.text, c.room, paint), c.lines) << "case " << &c - kCases;
  }
  // A line cut at a character keeps the marks of its last one.
  EXPECT_EQ(CountCharsThatFit(u"e\u0301e", paint, MeasureTextRange(u"e", paint)), 2u);
}

// Whatever the text, a line fits its room but for the blanks that hang at its end, unless it holds
// one character with its marks (and the blanks that start the text); it holds more than blanks, and
// does not start with a mark.
TEST_F(TextTest, AnyTextBreaksIntoWholeCharactersThatFit) {
  // The mix covers letters, blanks, wide characters, a surrogate pair, combining marks, a
  // variation selector, and marks that may not start or end a line. The draw below uses `% 12`, so
  // that number has to match the length of this array.
  const std::u16string_view pieces[] = {
      u"a",        u" ",      u"中", u"か\u3099", u"𠮟", u"e\u0301\u0301",
      u"葛\uFE00", u"\u3000", u"。", u"「",       u"-",  u"W"};
  const TextPaint paint = AddLabel({})->Paint();
  const auto is_blank = [](char16_t unit) { return unit <= u' '; };
  // The fixed seed gives the same texts in each run, so the round printed with a failure is enough
  // to find its text again.
  std::minstd_rand random(1);
  for (int round = 0; round < 3000; ++round) {
    std::u16string text;
    // From 0 to 11 pieces, so the empty text occurs too.
    for (size_t count = random() % 12; count > 0; --count) text += pieces[random() % 12];
    const int width = MeasureTextRange(std::u16string(1 + random() % 6, u'a'), paint);
    CTextLayout layout;
    layout.SetText(text, paint);
    layout.rect = Rect::FromSize(0, 0, width, 10'000);
    const std::vector<CTextLayout::Line> lines = layout.BreakLines();
    std::u16string joined;
    for (const CTextLayout::Line& line : lines) {
      const std::u16string_view shown =
          std::u16string_view(text).substr(line.start, line.end - line.start);
      joined += shown;
      // Text that stays on one line may be all blanks, or empty, and the rules below are about
      // lines made by breaking.
      if (lines.size() == 1) continue;
      // With nothing but spaces, find_last_not_of returns npos, and adding 1 wraps it to 0, which
      // leaves `ink` empty.
      const std::u16string_view ink = shown.substr(0, shown.find_last_not_of(u' ') + 1);
      // For an empty `ink` the search returns npos, which substr would answer with an exception,
      // so the position is held to the size.
      const std::u16string_view word =
          ink.substr(std::min(ink.find_first_not_of(u' '), ink.size()));
      // One pixel of room takes just the first character with its marks. If that is the whole
      // word, the line could not have been made shorter and may be too wide.
      const bool one_character = CountCharsThatFit(word, paint, 1) == word.size();
      EXPECT_TRUE(MeasureTextRange(ink, paint) <= width || one_character) << round;
      EXPECT_FALSE(std::ranges::all_of(shown, is_blank)) << round;
      EXPECT_FALSE(BelongsToPrevious(ReadCodePoint(shown).value)) << round;
    }
    // Put together again, the lines give the text back: breaking neither drops the blanks at a
    // line's end nor repeats anything.
    EXPECT_EQ(joined, text) << round;
  }
}

TEST_F(TextTest, CaretFollowsItsIndexOntoAnEmptyLastLine) {
  CTextLabel* label = AddLabel(Rect::FromSize(10, 10, 200, 80));
  label->vertical_placement = VerticalPlacement::Top;
  label->caret_visible = true;
  // The label has no text yet, so the caret is the only ink. The later texts hold just blanks and
  // a line feed to keep it that way.
  const Rect at_start = InkOf(label);
  EXPECT_EQ(at_start.Width(), 1);
  EXPECT_EQ(at_start.Height(), 16);

  label->SetText(u"  \n");
  // Index 2 lies after both blanks and before the line feed, so the caret is still on the first
  // line, two blanks to the right.
  label->caret_index = 2;
  EXPECT_EQ(InkOf(label), at_start.Moved(MeasureTextRange(u"  ", label->Paint()), 0));
  // Index 3 is the end of the text, behind the line feed: back at the left edge and one line of 22
  // pixels lower.
  label->caret_index = 3;
  EXPECT_EQ(InkOf(label), at_start.Moved(0, 22));
}

TEST_F(TextTest, EveryScriptHasItsGlyphsInASecondRunToo) {
  for (int run = 0; run < 2; ++run) {
    Restart();
    int top = 0;
    for (std::u16string_view text :
         {kRussian, kJapanese, std::u16string_view(u"←↑→↓ 45°C Français Español Größe")}) {
      // `top` grows before it is used, so the labels stand at 30, 60 and 90.
      const CTextLabel* label = AddLabel(Rect::FromSize(20, top += 30, 400, 30), text);
      EXPECT_TRUE(HasAllGlyphs(text, label->Paint()));
      EXPECT_FALSE(InkOf(label).IsEmpty());
    }
  }
  for (int size : {12, 13, 14, 15, 16, 20}) {
    // Size 12 lands at y = 12 * 24 - 150 = 138, below the three labels of the second run, which
    // are still on the page and appear in the picture too.
    AddLabel(Rect::FromSize(20, size * 24 - 150, 600, 26),
             u"CPU Core Voltage: 1.264 V, Memory Frequency 3200 MHz ↑↓")
        ->font_size = size;
  }
  SavePng("scripts");

  CTextLabel* last_font = AddLabel({});
  last_font->font_guid = kEastAsianFontFile;
  // The label asks for the East Asian font, and the arrows and letters have to be found from there
  // too.
  EXPECT_TRUE(HasAllGlyphs(u"Help ↑↓", last_font->Paint()));
  // U+0E01 is a Thai letter that none of the searched fonts has, which shows that HasAllGlyphs can
  // also answer no.
  EXPECT_FALSE(HasAllGlyphs(u"\u0E01", last_font->Paint()));
}

// Glyphs are made once for each size and kept for texts of every colour, blurred or not: a text
// must look the same whatever was drawn before it.
TEST_F(TextTest, ATextLooksTheSameWhateverWasDrawnBeforeIt) {
  struct Look {
    Color color;
    int size;
    bool blurred;
  };
  // Neighbouring entries share a size but differ in colour or blur, so a kept glyph that still
  // carried the colour or blur of its first use would show in a later one.
  constexpr Look kLooks[] = {
      {kGrey, 14, false}, {kWhite, 14, false}, {kRed, 14, true},   {kWhite, 15, false},
      {kGreen, 15, true}, {kGrey, 16, false},  {kWhite, 16, true},
  };
  // Only adds the label and returns its area; the caller paints. The rows are 50 apart and 40
  // high, so the areas do not overlap.
  const auto draw = [this](const Look& look, int top) {
    CTextLabel* label = AddLabel(Rect::FromSize(20, top, 600, 40), u"Memory Frequency 3200 MHz ↑↓");
    label->GetView()->SetTextColor(look.color);
    label->font_size = look.size;
    label->text_blur = look.blurred;
    label->text_blur_radius = 2;
    return label->GetView()->GetBounds();
  };
  const auto pixels = [](const Rect& area) {
    std::vector<Color> colors;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) colors.push_back(PixelAt(x, y));
    }
    return colors;
  };

  std::vector<std::vector<Color>> alone;
  for (size_t i = 0; i < std::size(kLooks); ++i) {
    Restart();
    // Each look is drawn alone in a fresh run, but at the height it will have in the full page, so
    // that the two pictures can be compared pixel by pixel.
    const Rect area = draw(kLooks[i], static_cast<int>(i) * 50);
    Paint();
    alone.push_back(pixels(area));
  }
  Restart();
  std::vector<Rect> areas;
  for (size_t i = 0; i < std::size(kLooks); ++i) {
    areas.push_back(draw(kLooks[i], static_cast<int>(i) * 50));
  }
  Paint();
  for (size_t i = 0; i < std::size(kLooks); ++i) {
    // A plain comparison in EXPECT_TRUE keeps a failure short: EXPECT_EQ would try to print
    // vectors of 24,000 colours.
    EXPECT_TRUE(pixels(areas[i]) == alone[i]) << "look " << i;
  }
}

TEST_F(TextTest, MissingOrDamagedFontsFallBackToTheBuiltInOne) {
  const CTextLabel* label = AddLabel(Rect::FromSize(0, 0, 200, 30), u"Setup");
  runtime->fonts.Clear();
  // The label was made while the fonts were there. Paint() has to notice that they are gone and
  // not hand out a typeface found earlier.
  EXPECT_EQ(label->Paint().typeface, resources.font_host.DefaultTypeface());
  EXPECT_FALSE(HasAllGlyphs(kJapanese, label->Paint()));

  const Bytes font = ReadBuiltFile("fonts/text.ttf");
  // The first 100 bytes only: the file is present under the expected name but cannot be used as a
  // font.
  runtime->fonts.Add(kTextFontFile, ByteView(font).first(100));
  EXPECT_EQ(label->Paint().typeface, resources.font_host.DefaultTypeface());
  EXPECT_FALSE(InkOf(label).IsEmpty());
  // The damaged font must not leave a family behind, so the built-in one is the only one listed.
  EXPECT_EQ(resources.font_host.SystemFamilies().size(), 1u);
}

TEST_F(TextTest, ReleasedFontLeavesTheFallbackChain) {
  // Leaves the default typeface at the head of the chain, followed directly by the three made
  // below.
  runtime->fonts.Clear();
  FontHost& host = resources.font_host;
  const Bytes font = ReadBuiltFile("fonts/symbols.ttf");
  const Ref<Typeface> first = host.CreateTypefaceFromStream(font);
  // Not const, because the test lets go of it later. The same bytes give a separate typeface on
  // each call.
  Ref<Typeface> second = host.CreateTypefaceFromStream(font);
  const Ref<Typeface> third = host.CreateTypefaceFromStream(font);
  EXPECT_EQ(first, host.NextLogicalFont(host.DefaultTypeface()));
  EXPECT_EQ(second, host.NextLogicalFont(first.Get()));
  EXPECT_EQ(host.NextLogicalFont(third.Get()), nullptr);

  // Read while the typeface is alive, as it is needed for the lookup after the release.
  const uint32_t id = second->UniqueId();
  EXPECT_EQ(second, host.find_from_uniqueID(id));
  // Drops the test's reference. The host holds none that would keep the typeface alive, so `first`
  // now leads to `third` and the id finds nothing.
  second = nullptr;
  EXPECT_EQ(third, host.NextLogicalFont(first.Get()));
  EXPECT_EQ(host.find_from_uniqueID(id), nullptr);
}

}  // namespace
