// What the raster back end still refers to of the drawing calls that setup never makes: vertices,
// patches and atlases, nine-part lattices, shadows, and a typeface's family names in every
// language. A canvas reaches these only from its public calls, or from playing back a picture that
// recorded them, and no view draws them; their sources are left out.

#include "include/core/SkCanvas.h"
#include "src/core/SkDevice.h"
#include "src/core/SkDraw.h"
#include "src/core/SkDrawShadowInfo.h"
#include "src/core/SkLatticeIter.h"
#include "src/sfnt/SkOTUtils.h"
#include "src/utils/SkPatchUtils.h"

namespace {

[[noreturn]] void Stop() {
  SK_ABORT("Skia is built without vertices, lattices, shadows and localized family names");
}

}  // namespace

void SkDraw::drawVertices(const SkVertices*, sk_sp<SkBlender>, const SkPaint&, bool) const {
  Stop();
}

SkISize SkPatchUtils::GetLevelOfDetail(const SkPoint[12], const SkMatrix*) {
  Stop();
}
sk_sp<SkVertices> SkPatchUtils::MakeVertices(const SkPoint[12], const SkColor[4], const SkPoint[4],
                                             int, int, SkColorSpace*) {
  Stop();
}

bool SkLatticeIter::Valid(int, int, const SkCanvas::Lattice&) {
  Stop();
}
SkLatticeIter::SkLatticeIter(const SkCanvas::Lattice&, const SkRect&) {
  Stop();
}
bool SkLatticeIter::next(SkIRect*, SkRect*, bool*, SkColor*) {
  Stop();
}

void SkDevice::drawShadow(SkCanvas*, const SkPath&, const SkDrawShadowRec&) {
  Stop();
}
void SkDrawShadowMetrics::GetLocalBounds(const SkPath&, const SkDrawShadowRec&, const SkMatrix&,
                                         SkRect*) {
  Stop();
}

sk_sp<SkOTUtils::LocalizedStrings_NameTable>
SkOTUtils::LocalizedStrings_NameTable::MakeForFamilyNames(const SkTypeface&) {
  Stop();
}
