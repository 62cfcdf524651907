// The boot manager's housekeeping of the Boot#### and Driver#### options.
#pragma once

// Removes the option through which OVMF started this image.
void RemoveOwnDriverOption();

// Removes OVMF's own menu, and keeps one option for each file system that has a default loader.
void UpdateBootOptions();
