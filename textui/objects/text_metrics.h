// Measuring, cutting and wrapping text by screen columns. A wide glyph takes two of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/strings/hii_strings.h"

// The string, or an empty one when it is missing.
std::u16string LoadText(efi::HiiHandle package, uint16_t token);

int ColumnsOf(std::u16string_view text);

// The start of the text that fits.
std::u16string CutToColumns(std::u16string_view text, int columns);

// The text if it fits, else its start and "..." in exactly that many columns or one fewer.
std::u16string Ellipsize(std::u16string_view text, int columns);

// The lines between CR, LF or CR LF. An empty text has none.
std::vector<std::u16string_view> SplitLines(std::u16string_view text);

int WidestLine(std::u16string_view text);

// The lines of the text after wrapping it at blanks.
std::vector<std::u16string> WrapLines(std::u16string_view text, int columns);

// How many lines that makes, but at least one.
int WrappedRowCount(std::u16string_view text, int columns);
