// A font file that FreeType has accepted.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/bytes.h"
#include "platform/base/ref.h"

class SkFont;
class SkTypeface;

enum class FontStyle : uint8_t { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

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
  // 0 when the font lacks the character.
  uint16_t GlyphFor(char32_t code_point) const;
  // Anti-aliased and hinted, with advances in whole pixels.
  SkFont AtSize(float pixels) const;

 private:
  SkTypeface* face_;
  uint32_t unique_id_;
};
