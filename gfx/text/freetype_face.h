// Typefaces read by FreeType whose glyphs are hinted once for each size, whatever the colour of
// the text. Skia keeps a glyph cache for each brightness of text and, left alone, hints every
// glyph again for each, although an anti-aliased glyph comes out the same in all of them.
#pragma once

#include <memory>

#include "include/core/SkRefCnt.h"

class SkStreamAsset;
class SkTypeface;

// Null when FreeType does not accept the data.
sk_sp<SkTypeface> MakeFreeTypeFace(std::unique_ptr<SkStreamAsset> stream);
