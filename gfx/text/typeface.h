// A font file that FreeType has accepted.
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/bytes.h"
#include "platform/base/ref.h"

class SkFont;
class SkTypeface;

enum class FontStyle : uint8_t { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

struct Glyph {
  uint16_t id = 0;  // 0 when the font lacks the character.
  int advance = 0;
};

class Typeface : public RefCounted {
 public:
  // Keeps a copy of the bytes. Null when they are not a font with a family name.
  static Ref<Typeface> FromBytes(ByteView file, uint32_t unique_id);

  // Takes over a reference to `face`.
  Typeface(SkTypeface* face, uint32_t unique_id) : face_(face), unique_id_(unique_id) {}
  ~Typeface() override;

  uint32_t UniqueId() const { return unique_id_; }
  FontStyle Style() const;
  bool IsFixedWidth() const;
  Glyph GlyphFor(char32_t code_point, int size) const;
  // Anti-aliased and hinted, with advances in whole pixels; condensed on a screen narrower than
  // 4:3.
  SkFont AtSize(int pixels) const;

 private:
  struct CachedGlyph {
    char32_t code_point = 0;
    int size = 0;
    Glyph glyph;
  };

  SkTypeface* face_;
  // Texts are measured over and over, and each question to Skia searches its own cache.
  mutable std::array<CachedGlyph, 2048> recent_glyphs_;
  uint32_t unique_id_;
};
