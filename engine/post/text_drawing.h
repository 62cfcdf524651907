// Drawing into the text screen's image. Everything is clipped to the screen; nothing is flushed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TextAlignment : uint8_t { Center = 0, Left = 1, Right = 2 };

// Honours colour escapes. A text that passes the end of the row continues on the next one.
void DrawString(size_t column, size_t row, std::u16string_view text, uint8_t attribute);
// Aligns the text between the columns `start` and `end`, of which `end` is exclusive.
void DrawAlignedString(size_t start, size_t end, size_t row, TextAlignment alignment,
                       std::u16string_view text, uint8_t attribute);
// Wraps the text and draws at most `max_lines` of it. A single empty line takes no row.
void DrawTextLines(size_t column, size_t row, size_t width, size_t max_lines,
                   std::u16string_view text, uint8_t attribute);
// Sets one cell, white on black.
void PutCell(char16_t character, size_t cell);
// Blanks a rectangle, short of the screen's last row and last column.
void FillTextRect(size_t column, size_t row, size_t width, size_t height, uint8_t attribute);
void DrawFrameBorder(size_t column, size_t row, size_t width, size_t height);
void DrawWindow(size_t column, size_t row, size_t width, size_t height, uint8_t attribute,
                bool border, bool shadow);

// Breaks a text into lines of at most `width` columns, at blanks where it can. A line starts with
// the colour escape that is in force from the lines before it.
std::vector<std::u16string> WrapText(std::u16string_view text, size_t width);
// The cells that a text takes when drawn: colour escapes and width markers take none.
size_t ShownColumns(std::u16string_view text);
// How many units at the start of a text fit into `width` columns, in whole characters (a surrogate
// pair is one); an escape after the last character that fits is left out.
size_t FittingLength(std::u16string_view text, size_t width);
// The units up to the end of the first character that takes cells, with the escapes before it; all
// of a text that has none.
size_t FirstCharacterLength(std::u16string_view text);
// How many leading characters fit into `width` columns.
size_t CountCharsFittingWidth(std::u16string_view text, size_t width);
bool IsWideGlyph(char16_t character);
