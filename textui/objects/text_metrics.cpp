#include "textui/objects/text_metrics.h"

#include <algorithm>

#include "engine/post/text_drawing.h"
#include "engine/strings/text_metrics.h"

std::u16string LoadText(efi::HiiHandle package, uint16_t token) {
  if (token == 0 || token == kNoToken) return {};
  return GetHiiString(package, token).value_or(u"");
}

int ColumnsOf(std::u16string_view text) {
  return static_cast<int>(GetStringColumns(text));
}

std::u16string CutToColumns(std::u16string_view text, int columns) {
  return std::u16string(text.substr(0, CountCharsFittingWidth(text, std::max(columns, 0))));
}

std::u16string Ellipsize(std::u16string_view text, int columns) {
  constexpr std::u16string_view kEllipsis = u"...";
  if (ColumnsOf(text) <= columns) return std::u16string(text);
  const int kept = columns - static_cast<int>(kEllipsis.size());
  return CutToColumns(CutToColumns(text, kept).append(kEllipsis), columns);
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  while (!text.empty()) {
    const size_t end = std::min(text.find_first_of(u"\r\n"), text.size());
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end);
    text.remove_prefix(text.starts_with(u"\r\n") ? 2 : std::min<size_t>(1, text.size()));
  }
  return lines;
}

int WidestLine(std::u16string_view text) {
  int widest = 0;
  for (std::u16string_view line : SplitLines(text)) widest = std::max(widest, ColumnsOf(line));
  return widest;
}

std::vector<std::u16string> WrapLines(std::u16string_view text, int columns) {
  return WrapText(text, std::max(columns, 1));
}

int WrappedRowCount(std::u16string_view text, int columns) {
  return std::max(static_cast<int>(WrapLines(text, columns).size()), 1);
}
