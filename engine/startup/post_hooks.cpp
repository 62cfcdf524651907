// The two dispatchers whose defaults belong to higher layers: the POST password check and the
// POST hot keys.
#include "engine/base/post_hooks.h"
#include "engine/post/post_keys.h"
#include "engine/security/boot_password.h"

bool RunPostPasswordHook() {
  const auto& hook = Hooks().post_password;
  if (!hook) return CheckPostPassword();
  bool prompted = false;
  for (auto* member : *hook) prompted |= member();
  return prompted;
}

void RunPostKeyCheckHook() {
  DispatchHook(Hooks().post_key_check, CheckPostKeys);
}
