// The board's screen: 1024x768 pixels, with a text console of 100x31 characters on it.
#pragma once

// Starts the text console at that resolution. To be called before anything else is connected.
void ConnectDisplay();

// Selects the text mode and has a reset of the text output keep it.
void SetUpTextOutput();
