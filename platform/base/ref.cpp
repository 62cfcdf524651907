#include "platform/base/ref.h"

void RefCounted::Release() const {
  // A destructor may take and drop a guard reference; that must not delete the object again.
  if (--references_ != 0 || dying_) return;
  dying_ = true;
  if (anchor_) anchor_->alive = false;
  delete this;
}

RefCounted::~RefCounted() {
  if (anchor_) anchor_->alive = false;
  DropAnchor(anchor_);
}

RefCounted::Anchor* RefCounted::HoldAnchor() const {
  if (dying_) return nullptr;
  if (!anchor_) anchor_ = new Anchor;
  ++anchor_->holders;
  return anchor_;
}

void RefCounted::DropAnchor(Anchor* anchor) {
  if (anchor && --anchor->holders == 0) delete anchor;
}
