// What this firmware build decides about the engine: its hook members and its constants.
#pragma once

#include "engine/startup/engine_entry.h"

const EngineSettings& BuildSettings();
