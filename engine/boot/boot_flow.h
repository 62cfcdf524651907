// The boot flow: waits for the hot keys, then decides between setup and the boot options.
#pragma once

#include "engine/base/engine_state.h"

// The outermost call cycles between setup and the boot attempts, and returns only for a platform
// boot. A nested call just runs setup.
Status EFIAPI RunBootFlow();

// The "BootFlow" variable; Normal when it is missing.
BootFlowCondition ReadBootFlowVariable();
Status WriteBootFlowVariable(BootFlowCondition condition);
// Ends the outermost boot flow: the condition is Normal again.
Status ResetBootFlowVariable();
