// What this firmware build decides about the engine: its hook members and its constants.
#pragma once

#include "engine/base/engine_entry.h"

const EngineSettings& BuildSettings();
