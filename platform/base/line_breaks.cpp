#include "platform/base/line_breaks.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

struct Range {
  char32_t first;
  char32_t last;
};

// Ideographs, kana and the symbols that are set like them. Hangul is not among them: Korean puts
// spaces between its words.
constexpr std::array<Range, 14> kIdeographic{{
    {0x2E80, 0x2FDF},  // CJK and Kangxi radicals
    {0x3000, 0x303F},  // CJK symbols and punctuation
    {0x3040, 0x30FF},  // hiragana and katakana
    {0x3190, 0x31FF},  // kanbun, strokes, katakana extensions
    {0x3200, 0x33FF},  // enclosed letters, compatibility
    {0x3400, 0x4DBF},  // extension A
    {0x4E00, 0x9FFF},  // unified ideographs
    {0xF900, 0xFAFF},  // compatibility ideographs
    {0xFE30, 0xFE4F},  // vertical forms
    // Full-width punctuation and symbols, but not the full-width digits and Latin letters.
    {0xFF01, 0xFF0F},
    {0xFF1A, 0xFF20},
    {0xFF3B, 0xFF40},
    {0xFF5B, 0xFF9F},    // and the half-width CJK punctuation and katakana
    {0x20000, 0x3FFFF},  // supplementary ideographs
}};

// Combining marks (the general ones and the kana voicing marks) and variation selectors.
constexpr std::array<Range, 4> kBelongingToPrevious{{
    {0x0300, 0x036F},
    {0x3099, 0x309A},
    {0xFE00, 0xFE0F},
    {0xE0100, 0xE01EF},
}};

// The ideographic space is set like a blank after a word, so it may end a line but not start one.
constexpr char32_t kIdeographicSpace = 0x3000;

// What may not start a line: closing brackets and quotes, stops and commas, and the small kana and
// marks that belong to the character before them.
constexpr std::u32string_view kNoLineStart =
    U")]}>,.:;!?%"
    U"\u2019\u201D\u2026\u2025\u2010\u2013\u00BB\u00B0\u2103"
    U"\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019\u301B\u301C\u301E\u301F"
    U"\u3005\u303B\u309B\u309C\u309D\u309E\u30A0\u30FB\u30FC\u30FD\u30FE"
    U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
    U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6"
    U"\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF60\uFF61\uFF63\uFF64"
    U"\uFF67\uFF68\uFF69\uFF6A\uFF6B\uFF6C\uFF6D\uFF6E\uFF6F\uFF70\uFF9E\uFF9F";

// What may not end a line: opening brackets and quotes.
constexpr std::u32string_view kNoLineEnd =
    U"([{<\u2018\u201C\u00AB"
    U"\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301A\u301D"
    U"\uFF08\uFF3B\uFF5B\uFF5F\uFF62";

bool In(const Range& range, char32_t c) {
  return c >= range.first && c <= range.last;
}

bool IsIdeographic(char32_t c) {
  return std::ranges::any_of(kIdeographic, [c](const Range& range) { return In(range, c); });
}

}  // namespace

bool BelongsToPrevious(char32_t character) {
  return std::ranges::any_of(kBelongingToPrevious,
                             [character](const Range& range) { return In(range, character); });
}

bool MayBreakBetween(char32_t before, char32_t after) {
  if (BelongsToPrevious(after) || after == kIdeographicSpace) return false;
  if (!IsIdeographic(before) && !IsIdeographic(after)) return false;
  const bool closes = kNoLineStart.find(after) != kNoLineStart.npos;
  const bool opens = kNoLineEnd.find(before) != kNoLineEnd.npos;
  return !closes && !opens;
}
