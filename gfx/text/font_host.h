// Knows the built-in font families, and the chain of fonts to try for a character that a typeface
// lacks.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "gfx/run/run_part.h"
#include "gfx/text/typeface.h"

struct FontFamily {
  std::array<Ref<Typeface>, 4> faces;  // By FontStyle.
  std::span<const std::string_view> names;
};

// The face of that style, else the nearest that the family has.
Typeface* find_best_face(const FontFamily& family, FontStyle style);

class FontHost {
 public:
  static FontHost& GetInstance() { return RunPart<FontHost>::Get(); }

  // The new typeface joins the end of the fallback chain, until it is released.
  Ref<Typeface> CreateTypefaceFromStream(ByteView file);
  // The typeface after `current` in the chain, or the first when `current` is not in it.
  Typeface* NextLogicalFont(const Typeface* current) const;
  // The built-in font; null only when it cannot be loaded.
  Typeface* DefaultTypeface();

  Typeface* find_from_uniqueID(uint32_t id) const;
  // Builds the families of the built-in font files, once.
  void load_system_fonts();
  const std::vector<FontFamily>& SystemFamilies() const { return families_; }

 private:
  std::vector<FontFamily> families_;
  std::vector<Weak<Typeface>> stream_typefaces_;
  Ref<Typeface> default_typeface_;
  uint32_t last_id_ = 0;
};
