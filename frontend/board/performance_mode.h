// The performance mode in "Setup", and the two overclocking switches that carry it out. Everything
// here works on the value cache, and does nothing when a store is missing or too short.
#pragma once

#include <cstdint>
#include <optional>

enum class PerformanceMode : uint8_t { PowerSaving = 0, Normal = 1, Optimal = 2, Customized = 3 };

// A stored value that is no mode reads as Customized.
std::optional<PerformanceMode> GetPerformanceMode();
// A change sets the switches and asks for a reset.
void SetPerformanceMode(PerformanceMode mode);
bool SupportsPowerSaving();

// Takes the switches as they are now to be the mode's own.
void SnapshotOcSettings();
// Makes the mode Customized when the user has moved a switch since the last snapshot.
void DetectCustomizedPerformance();
