// Seam: defined by engine/startup.
// Start-up and shutdown of the setup engine.
#pragma once

#include "engine/base/hooks.h"
#include "engine/base/platform_security.h"

// What a firmware build decides about the engine.
struct EngineSettings {
  HookTable hooks;
  // The key of the password encoding. It must be above 0xFF: a first character equal to it would
  // encode to 0, which reads as "no password". Changing it invalidates every stored password.
  uint16_t password_multiplier = 0;
  // Keeps options with the hidden attribute out of menus and behind the others in the orders.
  bool hide_hidden_boot_options = false;
  // Certificates that setup points out when a Secure Boot key store holds one.
  CertificateDigests flagged_certificates{};
};

// Registers the strings, loads the setup data, installs the engine's protocols and starts to watch
// for the consoles. After a failure no protocol or event of the engine is left behind. The service
// tables must be known to the platform layer already, and `settings` must outlive the engine.
Status EngineEntry(const EngineSettings& settings);

// Releases what one setup run has built up: model, value cache, events. Returns `status`.
Status EngineShutdown(Status status);
