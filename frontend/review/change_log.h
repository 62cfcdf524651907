// The log of the changes that the user reviewed. It grows during a run, and a save stores it.
#pragma once

#include <span>
#include <string>
#include <vector>

// Adds the time and these lines to the run's log; nothing when there is no line.
void LogChanges(std::span<const std::u16string> lines);
// Replaces the stored log by the run's, unless that is empty. The run keeps its log: a save that
// leaves setup open is followed by another, which stores the reviews of both.
void StoreChangeLog();
// The lines of the stored log; none when it is missing or malformed.
std::vector<std::u16string> ReadChangeLog();
