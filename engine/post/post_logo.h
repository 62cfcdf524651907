// The members of the hook that draws the logo screen.
#pragma once

// The logo, the platform's badges and the hint on how to enter setup.
void DrawPostLogo();
// On a very large screen the firmware's font is too small to read, so a picture gives the hint.
void DrawLargeScreenOverlay();

// These two take the hint away again on a board that does not want it: the text and the picture.
void ClearBoardImageTextArea();
void DrawBoardImage();

// Resets the machine if the platform has asked for that.
void HandleResetRequest();
