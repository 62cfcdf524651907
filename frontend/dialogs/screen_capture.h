// Saves a picture of the screen to a USB drive.
#pragma once

// Takes the picture, asks for the drive and reports the outcome. Whatever was on the screen comes
// back as it was; a dialog goes on waiting for its answer.
void OnF12Key();
