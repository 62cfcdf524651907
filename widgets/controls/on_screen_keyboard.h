// Hosts the firmware's on-screen keyboard, if it has one: gives it a graphics output that draws
// into a window of the view tree, and a pointer that it sees only over itself (the stand-ins are
// platform/base/keyboard_shim.h). Without a keyboard every function here does nothing.
#pragma once

#include "platform/protocols/on_screen_keyboard.h"

// Finds and starts the keyboard and makes its window, the first time. It shows nothing.
Status OpenOnScreenKeyboard();
void ShowOnScreenKeyboard();
void HideOnScreenKeyboard();
// A keyboard that is switched on by this stays when an edit ends.
Status ToggleOnScreenKeyboard();
// Shows the keyboard with this layout until CloseOnScreenKeyboard.
void OpenKeyboardForEditing(KeyboardLayout layout);
void CloseOnScreenKeyboard();
// Puts its window above the pages again.
void RaiseOnScreenKeyboard();
// Lets go of the keyboard. Every setup run calls this before its views go.
void ReleaseOnScreenKeyboard();

bool IsOnScreenKeyboardShown();
bool IsKeyboardWindowPressed();
// To be asked for every pointer sample. When the answer is yes, the keyboard has taken the sample
// and the view tree must not see its buttons.
bool IsPointInKeyboard(int x, int y);
