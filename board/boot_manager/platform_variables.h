// The variables that a board leaves the factory with.
#pragma once

// Creates those that are missing.
void CreatePlatformVariables();
