#include "engine/base/hooks.h"

#include "engine/base/engine_state.h"
#include "engine/base/password_encoding.h"
#include "engine/post/post_keys.h"
#include "engine/security/boot_password.h"

const HookTable& Hooks() {
  static const HookTable kNoHooks;
  return Engine().hook_table ? *Engine().hook_table : kNoHooks;
}

void DispatchHook(const Hook<void()>& hook, void (*fallback)()) {
  DispatchHookWithArgs(hook, fallback);
}

bool RunPostPasswordHook() {
  const auto& hook = Hooks().post_password;
  if (!hook) return CheckPostPassword();
  bool prompted = false;
  for (auto* member : *hook) prompted |= member();
  return prompted;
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

void RunPostKeyCheckHook() {
  DispatchHook(Hooks().post_key_check, CheckPostKeys);
}

void RunPasswordTransformHook(std::span<char16_t> password) {
  DispatchHookWithArgs(Hooks().password_transform, EncodePasswordDefault, password);
}
