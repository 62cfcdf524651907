// Iko Mode, the dashboard: the system at a glance, and the few settings that most users want.
#pragma once

// At setup entry. Pages().iko is built when it is first shown.
void InitIkoModePage();
void ShowIkoModePage();
// Applies what was chosen here, and shows Advanced Mode.
void LeaveIkoModePage();
// Reads the selectors and the boot list anew after defaults were loaded.
void ShowIkoDefaults();

// These put what the page shows into the value cache.
void ApplyIkoBootOrder();
void ApplyIkoPerformanceMode();

// Has the small chart follow the CPU fan's curve.
void RefreshIkoFanChart();
