/*
 * Splits the log at its NULs; the final one is dropped first, so that no empty last line results.
 */
#include "frontend/review/stored_change_log.h"

#include "platform/base/text.h"

std::vector<std::u16string> ParseChangeLog(ByteView stored) {
  const std::vector<char16_t> text = ToElements<char16_t>(stored);
  if (stored.size() % sizeof(char16_t) != 0 || text.empty() || text.back() != 0) return {};
  const auto lines = Split(std::u16string_view(text.data(), text.size() - 1), u'\0');
  return {lines.begin(), lines.end()};
}
