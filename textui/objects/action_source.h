// The input of every text-mode loop: keys, and a tick every 100 ms.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

#include "engine/base/hooks.h"
#include "platform/base/keys.h"
#include "platform/protocols/post_screen.h"

struct TimerTicks {
  uint32_t count = 0;
};

// Empty when there is no action.
using ActionRecord = std::variant<std::monostate, KeyRecord, TimerTicks, PointerEventRecord>;

class ActionSource {
 public:
  // Without a timer the source still delivers keys.
  ActionSource();
  ActionSource(const ActionSource&) = delete;
  ActionSource& operator=(const ActionSource&) = delete;
  ~ActionSource();

  // Hands out again an action that nobody cleared, else the ticks that are due, else a key that
  // arrives within 50 ms. False when there is none of these.
  bool GetAction();
  void SetAction(const ActionRecord& action) { action_ = action; }
  void ClearAction() { action_ = {}; }

  const KeyRecord* key() const { return std::get_if<KeyRecord>(&action_); }
  const TimerTicks* ticks() const { return std::get_if<TimerTicks>(&action_); }
  const PointerEventRecord* pointer() const { return std::get_if<PointerEventRecord>(&action_); }

  // What the key or pointer event means; None for anything else.
  ControlAction MappedAction() const;

 private:
  static void EFIAPI CountActionTick(efi::Event event, void* source);

  ActionRecord action_;
  uint32_t pending_ticks_ = 0;
  efi::Event timer_ = nullptr;
};

// Waits at most 50 ms for a key and drops the keys typed ahead of the reader. NotReady when none
// came.
Status ReadKeyWithTimeout(KeyRecord& key);

// Caps Lock, Num Lock, Scroll Lock, or a key with neither scan code nor character.
bool IsLockOrEmptyKey(const KeyRecord& key);

bool MatchesHotKey(const KeyRecord& key, const HotKeyRecord& hot_key);

constexpr HotKeyRecord ToHotKeyRecord(const KeyRecord& key) {
  return {key.scan_code, key.character, key.shift_state};
}

// The source of the innermost running loop, or null.
ActionSource*& CurrentActionSource();

// The source for one modal loop: the text-mode menu's when that runs, else one of its own. A box
// that opens inside another therefore leaves the outer one's source and action alone.
class ScopedActionSource {
 public:
  ScopedActionSource();
  ScopedActionSource(const ScopedActionSource&) = delete;
  ScopedActionSource& operator=(const ScopedActionSource&) = delete;
  ~ScopedActionSource();

  ActionSource& operator*() const { return *CurrentActionSource(); }

 private:
  ActionSource* previous_;
  std::optional<ActionSource> own_;
};

// One pass of a modal loop: drops the last action, runs `draw`, flushes the screen and waits for
// the next action. False when none came.
bool DrawAndGetAction(ActionSource& source, const std::function<void()>& draw);
