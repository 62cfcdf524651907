#include "engine/post/text_drawing.h"

#include <algorithm>
#include <array>

#include "engine/post/text_screen.h"
#include "engine/strings/colour_escape.h"
#include "engine/strings/text_metrics.h"
#include "platform/base/format.h"
#include "platform/base/line_breaks.h"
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

// Calls `visit` with the position of each character that takes cells, until it returns false.
template <typename Visit>
void ForEachShownCharacter(std::u16string_view text, Visit visit) {
  for (size_t i = 0; i < text.size();) {
    if (const size_t skipped = ZeroWidthLength(text.substr(i))) {
      i += skipped;
    } else if (!visit(i++)) {
      return;
    }
  }
}

// The latest place up to `end` where a line may break between two shown characters that are not
// blanks, 0 when there is none. Between characters that an escape separates, the break comes before
// the escape, so that its colour goes with the text after it.
size_t LastBreakBetweenCharacters(std::u16string_view text, size_t end) {
  size_t found = 0;
  size_t previous = text.npos;
  ForEachShownCharacter(text, [&](size_t i) {
    if (previous != text.npos) {
      if (previous + 1 > end) return false;
      const bool blanks = text[previous] == u' ' || text[i] == u' ';
      if (!blanks && MayBreakBetween(text[previous], text[i])) found = previous + 1;
    }
    previous = i;
    return true;
  });
  return found;
}

// The cells that `text` takes when drawn.
size_t ShownColumns(std::u16string_view text) {
  size_t columns = 0;
  ForEachShownCharacter(text, [&](size_t i) {
    columns += GlyphColumns(text[i]);
    return true;
  });
  return columns;
}

// How much of the start of `text` fits in `width` columns; an escape after the last character that
// fits is left out.
size_t FittingLength(std::u16string_view text, size_t width) {
  size_t used = 0;
  size_t fitting = 0;
  ForEachShownCharacter(text, [&](size_t i) {
    used += GlyphColumns(text[i]);
    if (used <= width) fitting = i + 1;
    return used <= width;
  });
  return fitting;
}

size_t FirstShownCharacter(std::u16string_view text) {
  size_t first = text.npos;
  ForEachShownCharacter(text, [&](size_t i) {
    first = i;
    return false;
  });
  return first;
}

// Takes the first line off `paragraph`, which holds no line break. Only the characters that take
// cells count towards the width, and a line holds at least one of them.
std::u16string_view TakeLine(std::u16string_view& paragraph, size_t width) {
  size_t length = paragraph.size();
  size_t taken = length;
  if (ShownColumns(paragraph) > width) {
    const size_t first = FirstShownCharacter(paragraph);
    length = taken = std::max(FittingLength(paragraph, width), first + 1);
    const size_t blank = paragraph.rfind(u' ', length - 1);
    const bool at_blank = blank != paragraph.npos && blank > first;
    // A break between characters that comes later than the blank keeps more on this line.
    const size_t between = LastBreakBetweenCharacters(paragraph, length);
    if (between > 0 && (!at_blank || between > blank + 1)) {
      length = taken = between;
    } else if (at_blank) {
      length = blank;
      taken = blank + 1;
    }
  }
  const std::u16string_view line = paragraph.substr(0, length);
  paragraph.remove_prefix(taken);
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
      const std::u16string_view line = TakeLine(paragraph, width);
      lines.push_back(EscapeOf(colour).append(line));
      ReadColourEscapes(line, colour);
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
