// The reduced handlers that the date, time and numeric controls get once graphical setup owns the
// screen.
#pragma once

// From here on date and numeric controls draw nothing, numeric controls take no keys, and digits
// typed into a date are never written.
void InstallDateTimeInputHandlers();
