// The board's console input: OVMF's, with the key-code protocol, injected keys and a lock added.
#pragma once

// To be called once the keyboards are connected. The input protocols also appear on the handle of
// the console output, which the setup driver names as the console input's.
void SetUpKeyboard();

// While the keyboard is locked, keys are thrown away.
void LockKeyboard(bool locked);
