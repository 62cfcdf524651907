#include "gfx/view/layout.h"

#include "platform/base/scope.h"

namespace {

// Setting a child's size asks for the layout even when the size stays, so a layout that does so
// would repeat for ever.
constexpr int kMaxRounds = 4;

}  // namespace

void CLayout::Layout(CView* view) {
  repeat_ = true;
  if (running_) return;
  const Ref<CLayout> keep_alive(this);
  const ScopedValue running(running_, true);
  for (int round = 0; round < kMaxRounds && std::exchange(repeat_, false); ++round)
    PlaceChildren(view);
}
