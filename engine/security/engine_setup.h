// Reading the engine's own setup variable, which holds the passwords.
#pragma once

#include "platform/protocols/engine_variables.h"

// The variable as setup has it now: its first bytes, whatever its size. The copy wipes itself.
class EngineSetupCopy {
 public:
  EngineSetupCopy();
  ~EngineSetupCopy();
  EngineSetupCopy(const EngineSetupCopy&) = delete;
  EngineSetupCopy& operator=(const EngineSetupCopy&) = delete;

  const EngineSetup* operator->() const { return &setup_; }

 private:
  EngineSetup setup_{};
};
