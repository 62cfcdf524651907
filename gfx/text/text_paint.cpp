#include "gfx/text/text_paint.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "gfx/canvas/blur.h"
#include "gfx/text/font_host.h"
#include "gfx/text/setup_fonts.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkFont.h"
#include "include/core/SkFontMetrics.h"
#include "include/core/SkPaint.h"
#include "platform/base/line_breaks.h"
#include "src/base/SkUTF.h"

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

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
    character.start = position_;
    character.code_point = ReadCodePoint();
    character.end = position_;
    if (typeface_ && !IsWidthMarker(character.code_point)) FindGlyph(character);
    return character;
  }

 private:
  char32_t ReadCodePoint() {
    const char16_t unit = text_[position_++];
    if (SkUTF::IsTrailingSurrogateUTF16(unit)) return kReplacementCharacter;
    if (!SkUTF::IsLeadingSurrogateUTF16(unit)) return unit;
    if (position_ == text_.size() || !SkUTF::IsTrailingSurrogateUTF16(text_[position_]))
      return kReplacementCharacter;
    constexpr char32_t kFirstPairedCodePoint = 0x10000;
    constexpr char32_t kTenBits = 0x3FF;
    return kFirstPairedCodePoint + ((unit & kTenBits) << 10 | (text_[position_++] & kTenBits));
  }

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
  for (CharacterReader reader(text, paint); const auto character = reader.Next();) {
    used += character->glyph.advance;
    if (used >= width) return character->end;
  }
  return text.size();
}

size_t FindLineBreak(std::u16string_view text, const TextPaint& paint, int width) {
  int64_t used = 0;
  // The latest place before the text that overflows where the line may end: a word after blanks,
  // or a character between which and the one before it the line may break.
  size_t last_break = 0;
  bool after_blank = false;
  char32_t previous = 0;
  for (CharacterReader reader(text, paint); const auto character = reader.Next();) {
    const char32_t code_point = character->code_point;
    if (code_point == U'\n') return character->end;
    const bool blank = IsBlank(code_point);
    const bool starts_word = after_blank && !blank;
    const bool between_characters = !blank && MayBreakBetween(previous, code_point);
    if (starts_word || between_characters) last_break = character->start;
    after_blank = blank;
    previous = code_point;
    used += character->glyph.advance;
    // Blanks may hang over the edge; the word after them then starts the next line.
    if (used <= width || blank) continue;
    if (last_break > 0) return last_break;
    return character->start > 0 ? character->start : character->end;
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
