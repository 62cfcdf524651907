// Iko Mode, the dashboard.
#pragma once

// Builds Pages().iko.
void InitIkoModePage();
void ShowIkoModePage();
void LeaveIkoModePage();
// Puts Pages().pending_boot_order into the value cache.
void ApplyIkoBootOrder();
// Applies the performance mode that the page has selected.
void ApplyIkoPerformanceMode();
// Reads the selectors and the boot list anew after defaults were loaded, and shows the page.
void ShowIkoDefaults();
