// The board's log: software status codes and debug text, a line each. It goes to QEMU's debug
// console where the machine has one, and otherwise to the first serial port.
#pragma once

#include <string_view>

// Listens until boot services end.
void StartLog();

// With the "trace" setting the board also logs what a test cannot see from outside the machine.
bool IsTracing();
void Trace(std::string_view line);
