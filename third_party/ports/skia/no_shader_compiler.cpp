// What the raster back end still refers to of the shader compiler, which is left out. Only run-time
// effects and meshes lead here, and setup draws neither.

#include "include/core/SkColorSpace.h"
#include "include/core/SkMesh.h"
#include "include/effects/SkRuntimeEffect.h"
#include "src/core/SkKnownRuntimeEffects.h"
#include "src/sksl/ir/SkSLProgram.h"

namespace {

[[noreturn]] void Stop() {
  SK_ABORT("Skia is built without its shader compiler");
}

}  // namespace

const SkRuntimeEffect* SkKnownRuntimeEffects::GetKnownRuntimeEffect(StableKey) {
  Stop();
}

sk_sp<SkShader> SkRuntimeEffect::makeShader(sk_sp<const SkData>, SkSpan<const ChildPtr>,
                                            const SkMatrix*) const {
  Stop();
}
const SkRuntimeEffect::Child* SkRuntimeEffect::findChild(std::string_view) const {
  Stop();
}
const SkRuntimeEffect::Uniform* SkRuntimeEffect::findUniform(std::string_view) const {
  Stop();
}
size_t SkRuntimeEffect::uniformSize() const {
  Stop();
}
size_t SkRuntimeEffect::Uniform::sizeInBytes() const {
  Stop();
}
sk_sp<SkShader> SkRuntimeEffectBuilder::makeShader(const SkMatrix*) const {
  Stop();
}

SkMesh::SkMesh(const SkMesh&) = default;
SkMesh::~SkMesh() = default;
SkMeshSpecification::~SkMeshSpecification() {
  Stop();
}
