// The user and administrator passwords, and the access level that they grant.
#pragma once

#include <cstddef>

#include "engine/base/engine_state.h"

struct InstalledPasswords {
  bool user = false;
  bool administrator = false;
};

InstalledPasswords GetInstalledPasswords();

// Asks for a password until one is right or `tries` are used up, and grants its level.
AccessLevel CheckBootPassword(size_t& tries);

// Sets the access level and tells other modules of it.
Status SetSystemAccess(AccessLevel level);

// Asks during POST when a user password is installed, and returns true if it has asked. After
// three wrong answers the machine halts.
bool CheckPostPassword();
// Dispatches the POST password hook, whose default is CheckPostPassword: true when any member has
// shown a prompt.
bool RunPostPasswordHook();
// CheckPostPassword, unless the platform has waived the prompt for this boot.
bool CheckUserPasswordRequest();
// Asks on entering setup, when an administrator password is installed.
void CheckSetupPassword();
