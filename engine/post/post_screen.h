// Seam: defined by engine/entry.
// The screen that the user sees during POST: the logo, or the text screen with its messages.
#pragma once

#include "platform/protocols/console_control.h"

// Shows the logo screen or the text screen, as the logo mode says.
void InitPostScreen();
// Asks for the POST passwords and starts to poll the hot keys.
void BeginPostInteraction();
// Runs whichever of the two above has not run yet.
void CompletePostScreen();
// A POST password prompt calls this before it draws, so that the logo under it can be put back.
// Reading the screen back is slow, so a boot without a prompt never does it.
void KeepScreenForPrompt();

void ShowPostTextScreen();
// Blacks out the graphics screen and tells the operating system that the logo is gone.
void EraseLogo();
// Does nothing without Console Control.
void SetConsoleMode(ConsoleControlProtocol::Mode mode);

// Tells other drivers that they may ask for keys: now, or as soon as there is a console input.
void SignalConsoleInputReady();
