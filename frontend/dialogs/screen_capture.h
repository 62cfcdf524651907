// Saves a picture of the screen to a USB drive.
#pragma once

void OnF12Key();
