// The hook points at which a firmware build adds behaviour to the engine, and their dispatchers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/base/control_colors.h"
#include "engine/base/engine_state.h"
#include "engine/base/key_map.h"
#include "engine/base/value_cache.h"
#include "platform/uefi/types.h"

struct MessageRecord;

// The members of one hook, in call order. A hook that the build leaves out runs the caller's
// default; one that is present with no members runs nothing.
template <typename Signature>
using Hook = std::optional<std::vector<Signature*>>;

struct HookTable {
  Hook<void()> draw_logo;
  Hook<bool()> post_password;  // True when a prompt has overwritten the screen.
  Hook<void()> enter_setup;
  Hook<void()> default_boot;
  Hook<void()> engine_start;
  Hook<void()> boot_flow_start;
  Hook<ControlAction(KeyRecord)> key_to_action;  // Each member gets a copy of the key.
  Hook<void()> post_key_check;
  Hook<void()> before_legacy_boot;
  Hook<void()> after_legacy_boot;
  Hook<void()> before_boot;
  Hook<void()> after_boot;
  Hook<void()> after_save;
  Hook<void()> after_load_defaults;
  Hook<void()> boot_wait;
  Hook<Status(void*)> spare_10;
  Hook<Status(void*)> spare_11;
  Hook<Status(void*)> spare_12;
  Hook<Status(void*)> spare_13;
  Hook<void(std::span<char16_t>)> password_transform;
  Hook<void(ControlColors&)> control_colors;
  Hook<void()> input_rejected;
  Hook<void()> after_import_values;
  Hook<void()> after_defaults_built;
  Hook<void()> after_discard;
  Hook<void()> value_changed;
  Hook<void()> boot_popup;
  Hook<void()> boot_popup_selected;
  Hook<void(const ValueCache&, const MessageRecord*)> load_defaults;
  Hook<void()> before_reset;
  Hook<ControlAction(const PointerEventRecord*)> mouse_to_action;
  Hook<void()> boot_menu_boot;
  Hook<void()> post_screen_ready;
  Hook<void()> setup_pages_ready;
  Hook<void()> post_text_screen;
  Hook<void(void*, void*)> spare_24;
  Hook<void()> leave_quiet_boot;
  Hook<void()> setup_start;
  Hook<void()> spare_27;

  // The build's own POST hot keys. A handler returns what to run for its key, and null for others.
  std::vector<BootFlowCallback (*)(const KeyRecord&)> key_handlers;
};

// The table that the engine was started with.
const HookTable& Hooks();

// Calls every member with the same arguments and returns the last one's result.
template <typename Result, typename... Parameters, typename... Arguments>
Result DispatchHookWithArgs(const Hook<Result(Parameters...)>& hook,
                            std::type_identity_t<Result(Parameters...)>* fallback,
                            Arguments&&... arguments) {
  if (!hook) return fallback ? fallback(arguments...) : Result();
  if (hook->empty()) return Result();
  for (auto* member : std::span(*hook).first(hook->size() - 1)) member(arguments...);
  return hook->back()(arguments...);
}

// For example DispatchHook(Hooks().setup_pages_ready, AdjustSetupPages).
void DispatchHook(const Hook<void()>& hook, void (*fallback)() = nullptr);

ControlAction RunKeyToActionHook(const KeyRecord& key);
ControlAction RunMouseToActionHook(const PointerEventRecord* event);
ControlColors RunControlColorsHook();
void RunPasswordTransformHook(std::span<char16_t> password);
