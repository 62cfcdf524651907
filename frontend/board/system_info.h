// What the board's drivers tell about the system.
#pragma once

void InitSystemInfo();
// Remembers the tuning settings after defaults were loaded.
void SnapshotOcSettings();
