// Iko Mode, the dashboard: the system at a glance, and the few settings that most users want.
#pragma once

#include "frontend/forms/mode_pages.h"

// At setup entry. Pages().iko is built when it is first shown.
void InitIkoModePage();
// Reads the selectors and the boot list anew after defaults were loaded.
void ShowIkoDefaults();

// These put what the page shows into the value cache.
void ApplyIkoBootOrder();
void ApplyIkoPerformanceMode();
