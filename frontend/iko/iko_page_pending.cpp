// Stands in until this module is written.
#include "frontend/iko/iko_page.h"

void InitIkoModePage() {}

void ShowIkoModePage() {}

void ApplyIkoBootOrder() {}

void ApplyIkoPerformanceMode() {}

void ShowIkoDefaults() {}

void LeaveIkoModePage() {}
