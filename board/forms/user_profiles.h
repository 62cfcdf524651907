// The board's user profiles: the variables that hold settings, and no password, behind a header.
#pragma once

// Has setup open its profile screen with the board's reader and writer.
void OpenUserProfiles();
