#include "engine/base/hooks.h"

#include "engine/base/engine_state.h"
#include "engine/base/password_encoding.h"

const HookTable& Hooks() {
  static const HookTable kNoHooks;
  return Engine().hook_table ? *Engine().hook_table : kNoHooks;
}

void DispatchHook(const Hook<void()>& hook, void (*fallback)()) {
  DispatchHookWithArgs(hook, fallback);
}

ControlAction RunKeyToActionHook(const KeyRecord& key) {
  return DispatchHookWithArgs(Hooks().key_to_action, MapKeyToAction, key);
}

ControlAction RunMouseToActionHook(const PointerEventRecord* event) {
  return DispatchHookWithArgs(Hooks().mouse_to_action, MapMouseToAction, event);
}

ControlColors RunControlColorsHook() {
  ControlColors colors;
  DispatchHookWithArgs(Hooks().control_colors, GetDefaultControlColors, colors);
  return colors;
}

void RunPasswordTransformHook(std::span<char16_t> password) {
  DispatchHookWithArgs(Hooks().password_transform, EncodePasswordDefault, password);
}
