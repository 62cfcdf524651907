// The count of the saves made in setup, which the platform keeps in a variable of its own.
#pragma once

// Adds one to the count; a count that is missing counts as none.
void CountSetupUpdates();
