// Keys and screen areas that work on every page. Each tells its notifier and uses the action up.
#pragma once

#include "textui/objects/action_source.h"
#include "textui/objects/base_object.h"

class ShortcutKeyObject : public BaseObject {
 public:
  explicit ShortcutKeyObject(const HotKeyRecord& key)
      : BaseObject(MethodsOf<ShortcutKeyObject>()), key_(key) {}

  bool Matches(const KeyRecord& key) const { return MatchesHotKey(key, key_); }
  Status OnProcessAction(ActionSource& source);

 private:
  HotKeyRecord key_;
};

// All four bounds are inclusive.
struct ClickRegion {
  uint32_t left;
  uint32_t top;
  uint32_t right;
  uint32_t bottom;
};

// Does not react while the page on show is modal.
class ClickRegionObject : public BaseObject {
 public:
  explicit ClickRegionObject(const ClickRegion& region)
      : BaseObject(MethodsOf<ClickRegionObject>()), region_(region) {}

  Status OnProcessAction(ActionSource& source);

 private:
  ClickRegion region_;
};
