// The loop in which setup spends its life.
#pragma once

// Returns once RequestSetupExit has been called.
void RunMainLoop();
