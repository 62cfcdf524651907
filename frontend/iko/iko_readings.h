// What the dashboard only shows: identification, sensors, fans, memory modules and drives.
#pragma once

// Adds the rows of the three lists to the page, and tells the graphs what they show.
void BuildIkoInfoRows();
// Once the page has its widgets.
void StartIkoReadings();

// Takes all readings at once, for a page that is about to be shown.
void ResumeIkoReadings();
// The tick. It takes one reading, so that slow sensors never hold up the pointer for long.
void UpdateIkoReadings();
void StopIkoFanIcons();
