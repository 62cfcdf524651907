#include "gfx/text/freetype_face.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "include/core/SkFontArguments.h"
#include "include/core/SkFontMetrics.h"
#include "include/core/SkStream.h"
#include "include/core/SkString.h"
#include "include/private/base/SkTemplates.h"
#include "src/core/SkFontDescriptor.h"
#include "src/core/SkGlyph.h"
#include "src/core/SkScalerContext.h"
#include "src/ports/SkFontScanner_FreeType_priv.h"
#include "src/ports/SkTypeface_FreeType.h"

// FreeType's glyph loads pass through here (the link wraps FT_Load_Glyph). Measuring a glyph and
// drawing it both load and hint it; while a glyph's image is made right after its metrics, the
// second load finds the glyph still in the face's slot and is skipped.
extern "C" int __real_FT_Load_Glyph(void* face, unsigned glyph, int32_t flags);
extern "C" int __wrap_FT_Load_Glyph(void* face, unsigned glyph, int32_t flags);

namespace {

// Asks only for a bitmap glyph's metrics, not its bitmap; an outline loads the same with it or
// without.
constexpr int32_t kMetricsOnlyFlag = 1 << 22;

struct SlotReuse {
  bool armed = false;
  bool loaded = false;
  void* face = nullptr;
  unsigned glyph = 0;
  int32_t flags = 0;
} slot_reuse;

// While it lives, a load of the glyph that the face's slot already holds is skipped.
class ReusedSlot {
 public:
  ReusedSlot() { slot_reuse = {.armed = true}; }
  ~ReusedSlot() { slot_reuse = {}; }
  ReusedSlot(const ReusedSlot&) = delete;
  ReusedSlot& operator=(const ReusedSlot&) = delete;
};

}  // namespace

int __wrap_FT_Load_Glyph(void* face, unsigned glyph, int32_t flags) {
  SlotReuse& reuse = slot_reuse;
  if (reuse.armed && reuse.loaded && reuse.face == face && reuse.glyph == glyph &&
      (reuse.flags | kMetricsOnlyFlag) == (flags | kMetricsOnlyFlag)) {
    // Drawing moves the outline in the slot, so it can be reused for no further load.
    if (!(flags & kMetricsOnlyFlag)) reuse.loaded = false;
    return 0;
  }
  const int error = __real_FT_Load_Glyph(face, glyph, flags);
  if (reuse.armed)
    reuse = {.armed = true, .loaded = error == 0, .face = face, .glyph = glyph, .flags = flags};
  return error;
}

namespace {

// Reaches the generating steps of another scaler context, which Skia keeps to its subclasses.
class ScalerSteps : public SkScalerContext {
 public:
  using Metrics = SkScalerContext::GlyphMetrics;
  static constexpr auto kMetrics = &ScalerSteps::generateMetrics;
  static constexpr auto kImage = &ScalerSteps::generateImage;
  static constexpr auto kPath = &ScalerSteps::generatePath;
  static constexpr auto kDrawable = &ScalerSteps::generateDrawable;
  static constexpr auto kFontMetrics = &ScalerSteps::generateFontMetrics;
};

// An image is asked for with the glyph's bounds and format, which are the same in every cache
// of one size; they are part of the key all the same.
struct ImageKey {
  uint32_t glyph;
  int left;
  int top;
  int width;
  int height;
  int format;

  auto operator<=>(const ImageKey&) const = default;
};

ImageKey KeyOf(const SkGlyph& glyph) {
  return {.glyph = glyph.getPackedID().value(),
          .left = glyph.left(),
          .top = glyph.top(),
          .width = glyph.width(),
          .height = glyph.height(),
          .format = static_cast<int>(glyph.maskFormat())};
}

// Kept in the order of their keys.
template <typename Key, typename Value>
struct SortedTable {
  std::vector<std::pair<Key, Value>> entries;

  Value* Find(const Key& key) {
    const auto at = At(key);
    return at != entries.end() && at->first == key ? &at->second : nullptr;
  }
  Value& Add(const Key& key, Value value) {
    return entries.emplace(At(key), key, std::move(value))->second;
  }

 private:
  auto At(const Key& key) {
    return std::ranges::lower_bound(entries, key, {}, &std::pair<Key, Value>::first);
  }
};

// What FreeType made for one size: one scaler, and every glyph's metrics and image it gave.
struct SizeGlyphs : public SkRefCnt {
  SizeGlyphs(const SkScalerContextRec& size, std::unique_ptr<SkScalerContext> freetype)
      : rec(size), scaler(std::move(freetype)) {}

  const SkScalerContextRec rec;
  const std::unique_ptr<SkScalerContext> scaler;
  SortedTable<uint32_t, ScalerSteps::Metrics> metrics;
  SortedTable<ImageKey, std::vector<uint8_t>> images;
  std::optional<SkFontMetrics> font_metrics;
};

// The scaler of one of Skia's glyph caches. Caches that differ only in the text's brightness
// share one SizeGlyphs: for anti-aliased glyphs FreeType's scaler drops the brightness anyway.
class SharedScalerContext final : public SkScalerContext {
 public:
  SharedScalerContext(SkTypeface& face, const SkScalerContextEffects& effects,
                      const SkDescriptor* desc)
      : SkScalerContext(face, effects, desc) {}

  void Share(sk_sp<SizeGlyphs> glyphs) { glyphs_ = std::move(glyphs); }

 protected:
  GlyphMetrics generateMetrics(const SkGlyph& glyph, SkArenaAlloc* alloc) override {
    const uint32_t id = glyph.getPackedID().value();
    if (const GlyphMetrics* known = glyphs_->metrics.Find(id)) return *known;
    const ReusedSlot reuse;
    const GlyphMetrics made = (glyphs_->scaler.get()->*ScalerSteps::kMetrics)(glyph, alloc);
    glyphs_->metrics.Add(id, made);
    // Nearly every glyph measured is drawn too, and its outline is still in FreeType's slot.
    if (IsPlainOutline(made)) MakeImage(glyph.getPackedID(), alloc);
    return made;
  }

  void generateImage(const SkGlyph& glyph, void* image) override {
    const ImageKey key = KeyOf(glyph);
    const size_t size = glyph.imageSize();
    if (const std::vector<uint8_t>* known = glyphs_->images.Find(key);
        known && known->size() == size) {
      std::memcpy(image, known->data(), size);
      return;
    }
    (glyphs_->scaler.get()->*ScalerSteps::kImage)(glyph, image);
    const auto* bytes = static_cast<const uint8_t*>(image);
    if (!glyphs_->images.Find(key))
      glyphs_->images.Add(key, std::vector<uint8_t>(bytes, bytes + size));
  }

  // A coverage mask drawn from the outline; bitmap, colour and emboldened glyphs are made as asked.
  bool IsPlainOutline(const GlyphMetrics& metrics) const {
    return metrics.maskFormat == SkMask::kA8_Format && metrics.extraBits == 0 &&
           !metrics.neverRequestPath && !metrics.computeFromPath &&
           !(getRec().fFlags & kEmbolden_Flag);
  }

  // The image as the shared scaler makes it, for the glyph as that scaler measures it.
  void MakeImage(SkPackedGlyphID id, SkArenaAlloc* alloc) {
    const SkGlyph glyph = glyphs_->scaler->makeGlyph(id, alloc);
    const size_t size = glyph.imageSize();
    const ImageKey key = KeyOf(glyph);
    if (size == 0 || glyph.maskFormat() != SkMask::kA8_Format || glyphs_->images.Find(key)) return;
    std::vector<uint8_t> image(size);
    (glyphs_->scaler.get()->*ScalerSteps::kImage)(glyph, image.data());
    glyphs_->images.Add(key, std::move(image));
  }

  bool generatePath(const SkGlyph& glyph, SkPath* path, bool* modified) override {
    return (glyphs_->scaler.get()->*ScalerSteps::kPath)(glyph, path, modified);
  }

  sk_sp<SkDrawable> generateDrawable(const SkGlyph& glyph) override {
    return (glyphs_->scaler.get()->*ScalerSteps::kDrawable)(glyph);
  }

  void generateFontMetrics(SkFontMetrics* metrics) override {
    if (!glyphs_->font_metrics) {
      SkFontMetrics made;
      (glyphs_->scaler.get()->*ScalerSteps::kFontMetrics)(&made);
      glyphs_->font_metrics = made;
    }
    *metrics = *glyphs_->font_metrics;
  }

 private:
  sk_sp<SizeGlyphs> glyphs_;
};

class FreeTypeFace final : public SkTypeface_FreeTypeStream {
 public:
  using SkTypeface_FreeTypeStream::SkTypeface_FreeTypeStream;
  // FreeType's scalers use the face, which the base class frees.
  ~FreeTypeFace() override { sizes_.clear(); }

 protected:
  std::unique_ptr<SkScalerContext> onCreateScalerContext(const SkScalerContextEffects& effects,
                                                         const SkDescriptor* desc) const override {
    auto context =
        std::make_unique<SharedScalerContext>(*const_cast<FreeTypeFace*>(this), effects, desc);
    // The rec as the scaler sees it, after the face has dropped what it ignores.
    const SkScalerContextRec& rec = context->getRec();
    const auto same_size = [&rec](const sk_sp<SizeGlyphs>& size) {
      return std::memcmp(&size->rec, &rec, sizeof(rec)) == 0;
    };
    auto size = std::ranges::find_if(sizes_, same_size);
    if (size == sizes_.end()) {
      // Blur and path effects are applied around the scaler, never by it.
      sizes_.push_back(sk_make_sp<SizeGlyphs>(
          rec, SkTypeface_FreeTypeStream::onCreateScalerContext(SkScalerContextEffects(), desc)));
      size = sizes_.end() - 1;
    }
    context->Share(*size);
    return context;
  }

 private:
  mutable std::vector<sk_sp<SizeGlyphs>> sizes_;
};

}  // namespace

sk_sp<SkTypeface> MakeFreeTypeFace(std::unique_ptr<SkStreamAsset> stream) {
  static SkFontScanner_FreeType scanner;
  bool fixed_pitch = false;
  SkFontStyle style;
  SkString family;
  SkFontScanner::AxisDefinitions axes;
  SkFontScanner::VariationPosition position;
  if (!stream ||
      !scanner.scanInstance(stream.get(), 0, 0, &family, &style, &fixed_pitch, &axes, &position)) {
    return nullptr;
  }
  skia_private::AutoSTMalloc<4, SkFixed> axis_values(axes.size());
  SkFontScanner_FreeType::computeAxisValues(
      axes, SkFontArguments::VariationPosition{position.data(), position.size()}, {}, axis_values,
      family, &style);
  auto data = std::make_unique<SkFontData>(std::move(stream), 0, 0, axis_values.get(), axes.size(),
                                           nullptr, 0);
  return sk_make_sp<FreeTypeFace>(std::move(data), family, style, fixed_pitch);
}
