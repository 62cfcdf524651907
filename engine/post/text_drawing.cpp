#include "engine/post/text_drawing.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/post/text_screen.h"
#include "engine/strings/colour_escape.h"
#include "engine/strings/text_metrics.h"
#include "platform/base/format.h"
#include "platform/base/line_breaks.h"
#include "platform/base/text.h"
#include "platform/uefi/console.h"

namespace {

// The ANSI colour codes, indexed by the console's colour numbers.
constexpr std::array<uint8_t, 8> kForegroundCodes{30, 34, 32, 36, 31, 35, 33, 37};
constexpr std::array<uint8_t, 8> kBackgroundCodes{40, 44, 42, 46, 41, 45, 43, 47};

constexpr uint8_t kForegroundBits = 0x0F;
constexpr uint8_t kBrightBit = 0x08;

uint8_t ColourNumber(const std::array<uint8_t, 8>& codes, uint8_t code) {
  const auto* found = std::ranges::find(codes, code);
  return found == codes.end() ? 0 : found - codes.begin();
}

uint8_t ApplyEscape(const ColourEscape& escape, uint8_t attribute) {
  if (escape.last != ColourEscape::kAbsent) {
    attribute = ColourNumber(kBackgroundCodes, escape.last) << 4 | (attribute & kForegroundBits);
  }
  if (escape.second != ColourEscape::kAbsent) {
    attribute = (attribute & ~kForegroundBits) | ColourNumber(kForegroundCodes, escape.second);
  }
  if (escape.first != ColourEscape::kAbsent) {
    attribute = (attribute & ~kBrightBit) | escape.first * kBrightBit;
  }
  return attribute;
}

// Sets in `colour` the numbers that the escapes of `text` give, read as drawing reads them.
void ReadColourEscapes(std::u16string_view text, ColourEscape& colour) {
  for (size_t i = 0; i < text.size(); ++i) i += ParseColourEscape(text.substr(i), colour);
}

// The escape that gives a line the colours that `colour` gives within one; empty when it sets none.
// It names the colour codes that drawing finds and only the bits of the brightness number that
// reach the attribute, so that it is never longer than an escape may be.
std::u16string EscapeOf(const ColourEscape& colour) {
  constexpr uint8_t kAbsent = ColourEscape::kAbsent;
  if (colour.first == kAbsent && colour.second == kAbsent && colour.last == kAbsent) return {};
  const auto number = [](uint8_t value) {
    return value == kAbsent ? std::u16string() : Format(u"%u", value);
  };
  const auto code = [](const std::array<uint8_t, 8>& codes, uint8_t value) {
    return value == kAbsent ? value : codes[ColourNumber(codes, value)];
  };
  const uint8_t brightness = static_cast<uint8_t>(colour.first * kBrightBit) / kBrightBit;
  return Format(
      u"%s%s;%s;%sm", kColourEscapeStart, number(colour.first == kAbsent ? kAbsent : brightness),
      number(code(kForegroundCodes, colour.second)), number(code(kBackgroundCodes, colour.last)));
}

size_t GlyphColumns(char16_t character) {
  return GetStringColumns({&character, 1});
}

bool IsWidthMarker(char16_t character) {
  return character == efi::kNarrowChar || character == efi::kWideChar;
}

// How many characters at the start of `text` take no cell when drawn: a colour escape, which is
// never taken apart, or a width marker.
size_t ZeroWidthLength(std::u16string_view text) {
  ColourEscape unused;
  if (const size_t end = ParseColourEscape(text, unused)) return end + 1;
  return !text.empty() && IsWidthMarker(text.front()) ? 1 : 0;
}

// A character that takes cells: the units from `start` to `end`, a surrogate pair being one.
struct ShownCharacter {
  size_t start = 0;
  size_t end = 0;
  char32_t code_point = 0;
};

bool IsBlank(const ShownCharacter& character) {
  return character.code_point == U' ';
}

// Calls `visit` with each character that takes cells, until it returns false.
template <typename Visit>
void ForEachShownCharacter(std::u16string_view text, Visit visit) {
  for (size_t i = 0; i < text.size();) {
    if (const size_t skipped = ZeroWidthLength(text.substr(i))) {
      i += skipped;
      continue;
    }
    const CodePoint code_point = ReadCodePoint(text.substr(i));
    const ShownCharacter character{i, i + code_point.length, code_point.value};
    i = character.end;
    if (!visit(character)) return;
  }
}

// As drawing takes them: each unit of a surrogate pair takes its own cells.
size_t CharacterColumns(std::u16string_view text, const ShownCharacter& character) {
  size_t columns = 0;
  for (size_t i = character.start; i < character.end; ++i) columns += GlyphColumns(text[i]);
  return columns;
}

// Where the blanks from `position` on end, with the escapes among them: at the next character that
// is not a blank, or at the end of the text.
size_t SkipBlanks(std::u16string_view text, size_t position) {
  size_t next = text.size();
  ForEachShownCharacter(text.substr(position), [&](const ShownCharacter& character) {
    if (IsBlank(character)) return true;
    next = position + character.start;
    return false;
  });
  return next;
}

// What a line takes of its paragraph: its text runs from `start` to `end`, and the next line
// starts at `next`. Between `end` and `next` lie only blanks and the escapes among them.
struct LineExtent {
  size_t start = 0;
  size_t end = 0;
  size_t next = 0;
};

// The latest place up to `end` where a line may break between two shown characters that are not
// blanks, 0 when there is none. Between characters that an escape separates, the break comes before
// the escape, so that its colour goes with the text after it. A mark is read with the character
// that it belongs to.
size_t LastBreakBetweenCharacters(std::u16string_view text, size_t end) {
  size_t found = 0;
  std::optional<size_t> previous_end;
  char32_t base = 0;
  ForEachShownCharacter(text, [&](const ShownCharacter& character) {
    if (previous_end) {
      if (*previous_end > end) return false;
      const bool blanks = base == U' ' || IsBlank(character);
      if (!blanks && MayBreakBetween(base, character.code_point)) found = *previous_end;
    }
    previous_end = character.end;
    if (!BelongsToPrevious(character.code_point)) base = character.code_point;
    return true;
  });
  return found;
}

// The last run of blanks at which a line that holds the text up to `fit` may end: a run that holds
// one of those characters or the one just past them, behind a character that is not a blank. The
// whole run goes with the break, also where it reaches past `fit`.
std::optional<LineExtent> LastBreakAtBlanks(std::u16string_view text, size_t fit) {
  std::optional<LineExtent> found;
  bool after_text = false;
  bool in_run = false;
  size_t run_start = 0;
  ForEachShownCharacter(text, [&](const ShownCharacter& character) {
    if (!IsBlank(character)) {
      after_text = true;
      in_run = false;
    } else {
      if (!in_run) run_start = character.start;
      in_run = true;
      if (after_text) found = LineExtent{0, run_start, 0};
    }
    return character.start < fit;  // The one just past is looked at too.
  });
  if (found) found->next = SkipBlanks(text, found->end);
  return found;
}

// Where a word too long for its line is cut: after the whole characters that fit, one at least,
// each with the marks that belong to it.
size_t CutWord(std::u16string_view text, size_t fit) {
  size_t cut = 0;
  size_t cluster_end = 0;
  ForEachShownCharacter(text, [&](const ShownCharacter& character) {
    const bool starts_cluster = cluster_end > 0 && !BelongsToPrevious(character.code_point);
    if (starts_cluster) {
      if (cluster_end > fit) return false;
      cut = cluster_end;
    }
    cluster_end = character.end;
    return true;
  });
  if (cut == 0 || cluster_end <= fit) cut = cluster_end;
  return cut;
}

// Where a line that holds the text up to `fit` breaks: at the latest blanks or between the latest
// two characters that allow it, and only where neither is found in the middle of a word. Blanks
// just after the break go with it.
LineExtent BreakBefore(std::u16string_view paragraph, size_t fit) {
  const std::optional<LineExtent> at_blanks = LastBreakAtBlanks(paragraph, fit);
  // A break between characters that comes later than the blanks keeps more on this line.
  const size_t between = LastBreakBetweenCharacters(paragraph, fit);
  if (between > 0 && (!at_blanks || between > at_blanks->end)) return {0, between, between};
  if (at_blanks) return *at_blanks;
  const size_t cut = CutWord(paragraph, fit);
  return {0, cut, SkipBlanks(paragraph, cut)};
}

// Finds the first line of `paragraph`, which holds no line break. Only the characters that take
// cells count towards the width, and a line holds at least one of them. Blanks at its start that
// would stand alone on the line are left out; what is left then starts with text, so the call
// goes one level deep at most.
LineExtent FindLine(std::u16string_view paragraph, size_t width) {
  if (ShownColumns(paragraph) <= width) return {0, paragraph.size(), paragraph.size()};
  const LineExtent line = BreakBefore(paragraph, FittingLength(paragraph, width));
  if (const size_t text_start = SkipBlanks(paragraph, 0);
      text_start > 0 && text_start >= line.end) {
    const LineExtent rest = FindLine(paragraph.substr(text_start), width);
    return {text_start + rest.start, text_start + rest.end, text_start + rest.next};
  }
  return line;
}

// Takes the text up to the next line break off `text`, and the break with it.
std::u16string_view TakeParagraph(std::u16string_view& text) {
  const std::u16string_view paragraph = text.substr(0, text.find_first_of(u"\r\n"));
  text.remove_prefix(paragraph.size());
  if (!text.empty()) text.remove_prefix(text.starts_with(u"\r\n") ? 2 : 1);
  return paragraph;
}

// Unlike DrawString, does not continue on the next row.
void DrawWithinRow(size_t column, size_t row, std::u16string_view text) {
  const size_t columns = TextScreen().columns;
  if (column < columns) DrawString(column, row, text.substr(0, columns - column), kKeepAttribute);
}

}  // namespace

size_t ShownColumns(std::u16string_view text) {
  size_t columns = 0;
  ForEachShownCharacter(text, [&](const ShownCharacter& character) {
    columns += CharacterColumns(text, character);
    return true;
  });
  return columns;
}

size_t FittingLength(std::u16string_view text, size_t width) {
  size_t used = 0;
  size_t fitting = 0;
  ForEachShownCharacter(text, [&](const ShownCharacter& character) {
    used += CharacterColumns(text, character);
    if (used <= width) fitting = character.end;
    return used <= width;
  });
  return fitting;
}

size_t FirstCharacterLength(std::u16string_view text) {
  size_t length = text.size();
  ForEachShownCharacter(text, [&](const ShownCharacter& character) {
    length = character.end;
    return false;
  });
  return length;
}

bool IsWideGlyph(char16_t character) {
  return GlyphColumns(character) == 2;
}

size_t CountCharsFittingWidth(std::u16string_view text, size_t width) {
  size_t count = 0;
  for (size_t used = 0; count < text.size(); ++count) {
    used += GlyphColumns(text[count]);
    if (used > width) break;
  }
  return count;
}

void DrawString(size_t column, size_t row, std::u16string_view text, uint8_t attribute) {
  TextScreenState& screen = TextScreen();
  const size_t width = ShownColumns(text);
  const size_t end = screen.rows * screen.columns;
  if (row >= screen.rows || width == 0 || column >= end - row * screen.columns) return;

  size_t cell = row * screen.columns + column;
  if (attribute != kKeepAttribute) {
    std::fill_n(screen.active.attributes.begin() + cell, std::min(width, end - cell), attribute);
  }
  ColourEscape escape;
  uint8_t current = attribute;
  for (size_t i = 0; i < text.size() && cell < end; ++i) {
    if (IsWidthMarker(text[i])) continue;
    if (const size_t length = ParseColourEscape(text.substr(i), escape)) {
      current = ApplyEscape(escape, attribute);
      i += length;
      continue;
    }
    screen.active.characters[cell] = text[i];
    if (current != kKeepAttribute) screen.active.attributes[cell] = current;
    cell += IsWideGlyph(text[i]) ? 2 : 1;
  }
}

void DrawAlignedString(size_t start, size_t end, size_t row, TextAlignment alignment,
                       std::u16string_view text, uint8_t attribute) {
  const size_t width = ShownColumns(text);
  const size_t room = end > start ? end - start : 0;
  const size_t spare = room > width ? room - width : 0;
  size_t column = start;
  if (alignment == TextAlignment::Right) column += spare;
  if (alignment == TextAlignment::Center) {
    column += spare / 2;
    if (spare == 0) text = text.substr(0, FittingLength(text, room));
  }
  DrawString(column, row, text, attribute);
}

std::vector<std::u16string> WrapText(std::u16string_view text, size_t width) {
  std::vector<std::u16string> lines;
  // Each line is drawn on its own, so it starts with the colours that the escapes before it set.
  ColourEscape colour;
  while (!text.empty()) {
    std::u16string_view paragraph = TakeParagraph(text);
    do {
      const LineExtent line = FindLine(paragraph, width);
      // Escapes among the blanks that a break leaves out still set the colours after them.
      ReadColourEscapes(paragraph.substr(0, line.start), colour);
      lines.push_back(EscapeOf(colour).append(paragraph.substr(line.start, line.end - line.start)));
      ReadColourEscapes(paragraph.substr(line.start, line.next - line.start), colour);
      paragraph.remove_prefix(line.next);
    } while (!paragraph.empty());
  }
  return lines;
}

void DrawTextLines(size_t column, size_t row, size_t width, size_t max_lines,
                   std::u16string_view text, uint8_t attribute) {
  const std::vector<std::u16string> lines = WrapText(text, width);
  for (size_t next = 0, drawn = 0; next < lines.size() && drawn < max_lines; ++drawn) {
    DrawString(column, row + drawn, lines[next++], attribute);
    if (next < lines.size() && lines[next].empty()) ++next;
  }
}

void PutCell(char16_t character, size_t cell) {
  if (cell >= kTextCells) return;
  TextScreen().active.characters[cell] = character;
  TextScreen().active.attributes[cell] = kWhiteOnBlack;
}

void FillTextRect(size_t column, size_t row, size_t width, size_t height, uint8_t attribute) {
  TextScreenState& screen = TextScreen();
  if (column >= screen.columns || row >= screen.rows) return;
  width = std::min(width, screen.columns - 1 - column);
  height = std::min(height, screen.rows - 1 - row);
  for (size_t line = row; line < row + height; ++line) {
    const size_t cell = line * screen.columns + column;
    // Half a wide glyph cannot be shown.
    if (column > 0 && IsWideGlyph(screen.shadow.characters[cell - 1])) {
      screen.active.characters[cell - 1] = u' ';
    }
    std::fill_n(screen.active.characters.begin() + cell, width, u' ');
    std::fill_n(screen.active.attributes.begin() + cell, width, attribute);
  }
}

void DrawFrameBorder(size_t column, size_t row, size_t width, size_t height) {
  if (height == 0 || column >= TextScreen().columns || row >= TextScreen().rows) return;
  // Whatever is larger has its far edge off the screen anyway.
  width = std::clamp<size_t>(width, 2, kMaxTextColumns + 1);
  height = std::min(height, kMaxTextRows + 1);
  const std::u16string bar(width - 2, u'─');
  DrawWithinRow(column, row, u'┌' + bar + u'┐');
  DrawWithinRow(column, row + height - 1, u'└' + bar + u'┘');
  for (size_t line = row + 1; line < row + height - 1; ++line) {
    DrawWithinRow(column, line, u"│");
    DrawWithinRow(column + width - 1, line, u"│");
  }
}

void DrawWindow(size_t column, size_t row, size_t width, size_t height, uint8_t attribute,
                bool border, bool shadow) {
  constexpr uint8_t kBlackOnBlack = 0;
  if (column >= TextScreen().columns || row >= TextScreen().rows) return;
  if (shadow) FillTextRect(column + 2, row + 1, width, height, kBlackOnBlack);
  FillTextRect(column, row, width, height, attribute);
  if (border && width != 0) DrawFrameBorder(column, row, width, height);
}
