#include "gfx/text/typeface.h"

#include <algorithm>
#include <cmath>

#include "gfx/canvas/screen_scale.h"
#include "gfx/text/freetype_face.h"
#include "include/core/SkColor.h"
#include "include/core/SkFont.h"
#include "include/core/SkFontTypes.h"
#include "include/core/SkPaint.h"
#include "include/core/SkStream.h"
#include "include/core/SkString.h"

Ref<Typeface> Typeface::FromBytes(ByteView file, uint32_t unique_id) {
  if (file.empty()) return nullptr;
  sk_sp<SkTypeface> face = MakeFreeTypeFace(SkMemoryStream::MakeCopy(file.data(), file.size()));
  if (!face) return nullptr;
  SkString family;
  face->getFamilyName(&family);
  if (family.isEmpty()) return nullptr;
  return MakeRef<Typeface>(face.release(), unique_id);
}

Typeface::~Typeface() {
  face_->unref();
}

FontStyle Typeface::Style() const {
  if (face_->isBold()) return face_->isItalic() ? FontStyle::BoldItalic : FontStyle::Bold;
  return face_->isItalic() ? FontStyle::Italic : FontStyle::Normal;
}

bool Typeface::IsFixedWidth() const {
  return face_->isFixedPitch();
}

Glyph Typeface::GlyphFor(char32_t code_point, int size) const {
  // Each size gets a range of its own for the printable ASCII characters.
  constexpr size_t kSlotsPerSize = 96;
  CachedGlyph& cached = recent_glyphs_[(code_point + size * kSlotsPerSize) % recent_glyphs_.size()];
  if (cached.code_point != code_point || cached.size != size) {
    const SkGlyphID id = face_->unicharToGlyph(static_cast<SkUnichar>(code_point));
    // Skia keeps the glyphs of each size apart by the brightness of the text, and hints a glyph
    // again for each. The advance is the same in all, so it is asked where most text is drawn:
    // setup's text is mostly white on dark pages.
    SkPaint paint;
    paint.setColor(SK_ColorWHITE);
    SkScalar width = 0;
    AtSize(size).getWidthsBounds({&id, 1}, {&width, 1}, {}, &paint);
    cached = {code_point, size, {id, static_cast<int>(std::lround(width))}};
  }
  return cached.glyph;
}

SkFont Typeface::AtSize(int pixels) const {
  SkFont font(sk_ref_sp(face_), pixels);
  // Sizes grow with the screen's height, but the room for a text with its width.
  font.setScaleX(std::min(1.0f, HorizontalScale() / VerticalScale()));
  font.setEdging(SkFont::Edging::kAntiAlias);
  font.setHinting(SkFontHinting::kNormal);
  return font;
}
