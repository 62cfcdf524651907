#include "gfx/text/text_paint.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "gfx/canvas/blur.h"
#include "gfx/text/font_host.h"
#include "gfx/text/setup_fonts.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkFont.h"
#include "include/core/SkFontMetrics.h"
#include "include/core/SkPaint.h"
#include "platform/base/line_breaks.h"
#include "platform/base/text.h"

namespace {

bool IsBlank(char32_t code_point) {
  return code_point >= 1 && code_point <= U' ';
}

bool IsWidthMarker(char32_t code_point) {
  return code_point >= efi::kNarrowChar && code_point <= efi::kNonBreakingChar;
}

Typeface* TypefaceOf(const TextPaint& paint) {
  return paint.typeface ? paint.typeface.Get()
                        : LoadedFontTable::GetInstance().Choose(std::nullopt);
}

struct Character {
  char32_t code_point = 0;
  size_t start = 0;
  size_t end = 0;
  // Null for a character that takes no room.
  const Typeface* typeface = nullptr;
  Glyph glyph;
};

// Walks a text by code points and finds each one's glyph.
class CharacterReader {
 public:
  CharacterReader(std::u16string_view text, const TextPaint& paint)
      : text_(text), typeface_(TypefaceOf(paint)), size_(paint.size) {}

  std::optional<Character> Next() {
    if (position_ == text_.size()) return std::nullopt;
    Character character;
    const CodePoint code_point = ReadCodePoint(text_.substr(position_));
    character.start = position_;
    character.code_point = code_point.value;
    character.end = position_ += code_point.length;
    if (typeface_ && !IsWidthMarker(character.code_point)) FindGlyph(character);
    return character;
  }

 private:
  void FindGlyph(Character& character) const {
    const char32_t shown = std::max(character.code_point, U' ');
    for (const Typeface* face = typeface_; face;
         face = FontHost::GetInstance().NextLogicalFont(face)) {
      character.typeface = face;
      character.glyph = face->GlyphFor(shown, size_);
      if (character.glyph.id != 0) return;
    }
    character.typeface = typeface_;
    character.glyph = typeface_->GlyphFor(shown, size_);
  }

  std::u16string_view text_;
  const Typeface* typeface_;
  int size_;
  size_t position_ = 0;
};

int Saturated(int64_t width) {
  return static_cast<int>(std::min<int64_t>(width, std::numeric_limits<int>::max() / 2));
}

// Glyphs of one typeface, which go to Skia in one call.
struct GlyphRun {
  const Typeface* typeface = nullptr;
  std::vector<SkGlyphID> ids;
  std::vector<SkPoint> positions;

  void Flush(SkCanvas& canvas, int size, const SkPaint& paint) {
    if (!ids.empty()) canvas.drawGlyphs(ids, positions, {0, 0}, typeface->AtSize(size), paint);
    ids.clear();
    positions.clear();
  }
};

}  // namespace

FontMetrics GetFontMetrics(const TextPaint& paint) {
  const Typeface* typeface = TypefaceOf(paint);
  if (!typeface) return {};
  SkFontMetrics metrics;
  typeface->AtSize(paint.size).getMetrics(&metrics);
  return {metrics.fAscent, metrics.fDescent, metrics.fLeading};
}

int MeasureTextRange(std::u16string_view text, const TextPaint& paint) {
  int64_t width = 0;
  for (CharacterReader reader(text, paint); const auto character = reader.Next();)
    width += character->glyph.advance;
  return Saturated(width);
}

size_t CountCharsThatFit(std::u16string_view text, const TextPaint& paint, int width) {
  int64_t used = 0;
  // Once the width is reached, the marks that belong to the last character still go with it.
  std::optional<size_t> end;
  for (CharacterReader reader(text, paint); const auto character = reader.Next();) {
    if (end && !BelongsToPrevious(character->code_point)) return *end;
    used += character->glyph.advance;
    if (end || used >= width) end = character->end;
  }
  return text.size();
}

size_t FindLineBreak(std::u16string_view text, const TextPaint& paint, int width) {
  int64_t used = 0;
  // The latest place before the text that overflows where the line may end: a word after blanks,
  // or a character between which and the one before it the line may break. A line holds more than
  // blanks, so neither counts before a character that is not a blank.
  size_t last_break = 0;
  bool after_blank = false;
  bool after_text = false;
  // The last character that is not a mark, where it starts, and whether text stands before it: a
  // mark is never parted from the character that it belongs to.
  char32_t previous = 0;
  size_t cluster_start = 0;
  bool text_before_cluster = false;
  // Set once the line must end after the character being read, with its marks and the blanks
  // that hang behind it.
  bool ends_after_cluster = false;
  for (CharacterReader reader(text, paint); const auto character = reader.Next();) {
    const char32_t code_point = character->code_point;
    const bool mark = BelongsToPrevious(code_point);
    const bool blank = IsBlank(code_point);
    if (ends_after_cluster && !mark && !blank) return character->start;
    if (code_point == U'\n') return character->end;
    if (!mark) {
      const bool starts_word = after_blank && !blank;
      const bool between_characters = !blank && MayBreakBetween(previous, code_point);
      if (after_text && (starts_word || between_characters)) last_break = character->start;
      cluster_start = character->start;
      text_before_cluster = after_text;
      after_text = after_text || !blank;
      after_blank = blank;
      previous = code_point;
    }
    used += character->glyph.advance;
    // Blanks may hang over the edge; the word after them then starts the next line.
    if (used <= width || blank || ends_after_cluster) continue;
    if (last_break > 0) return last_break;
    // A word longer than the line is cut; a line holds one character that is not a blank at least.
    if (text_before_cluster) return cluster_start;
    ends_after_cluster = true;
  }
  return text.size();
}

bool HasAllGlyphs(std::u16string_view text, const TextPaint& paint) {
  for (CharacterReader reader(text, paint); const auto character = reader.Next();) {
    if (character->glyph.id == 0 && !IsWidthMarker(character->code_point)) return false;
  }
  return true;
}

int DrawTextLine(SkCanvas& canvas, std::u16string_view text, float x, float baseline,
                 const TextPaint& paint) {
  SkPaint ink;
  ink.setAntiAlias(true);
  ink.setColor(paint.color);
  SetBlur(ink, paint.blur_radius, paint.blur_style);

  GlyphRun run;
  int64_t width = 0;
  for (CharacterReader reader(text, paint); const auto character = reader.Next();) {
    if (character->typeface && !IsBlank(character->code_point)) {
      if (character->typeface != run.typeface) run.Flush(canvas, paint.size, ink);
      run.typeface = character->typeface;
      run.ids.push_back(character->glyph.id);
      run.positions.push_back({x + static_cast<float>(width), baseline});
    }
    width += character->glyph.advance;
  }
  run.Flush(canvas, paint.size, ink);
  return Saturated(width);
}
