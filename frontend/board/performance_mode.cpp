/*
 * Keeps the mode byte in "Setup" and the two overclocking switches in step, in both directions.
 * Setting a mode writes the switches, while a switch that differs from the last snapshot turns the
 * mode to Customized. The snapshot lives in the run state and is renewed after each applied mode,
 * so that the mode's own writes do not pass for the user's.
 */
#include "frontend/board/performance_mode.h"

#include <algorithm>

#include "engine/base/value_cache.h"
#include "forms/setup_forms_bytes.h"
#include "frontend/board/platform_code.h"
#include "frontend/session/setup_run.h"
#include "frontend/session/setup_services.h"
#include "platform/protocols/engine_variables.h"

namespace {

using setup_forms::SetupBytes;
using OverclockingBytes = setup_forms::VARSTORE_OCMR_SETTINGS_NAMEBytes;

constexpr char16_t kOverclockingName[] = u"VARSTORE_OCMR_SETTINGS_NAME";
constexpr Guid kOverclockingGuid = "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid;
constexpr auto kOptimalByte = OverclockingBytes::kOptimalTuning;
constexpr auto kPowerSavingByte = OverclockingBytes::kPowerSaving;
// The mode is loaded and stored as this enum, so its size must equal that of the field.
static_assert(sizeof(PerformanceMode) == SetupBytes::kPerformanceMode.size);

struct OcSwitches {
  uint8_t power_saving;
  uint8_t optimal;

  bool operator==(const OcSwitches&) const = default;
};

struct PerformanceSnapshot {
  std::optional<OcSwitches> switches;
};

// The view is either empty or long enough for both switches, so callers need only test for empty
// before indexing.
MutableByteView OverclockingStore() {
  const MutableByteView store = FindVariableByName(kOverclockingName, kOverclockingGuid);
  return store.size() >= std::max(kPowerSavingByte.End(), kOptimalByte.End()) ? store
                                                                              : MutableByteView();
}

std::optional<OcSwitches> ReadOcSwitches() {
  const ByteView store = OverclockingStore();
  if (store.empty()) return std::nullopt;
  return OcSwitches{.power_saving = store[kPowerSavingByte.offset],
                    .optimal = store[kOptimalByte.offset]};
}

void StoreMode(PerformanceMode mode) {
  StoreAt(FindVariableByName(kSetupName, kSetupGuid), SetupBytes::kPerformanceMode, mode);
}

void ApplyPerformanceMode(PerformanceMode mode) {
  const MutableByteView store = OverclockingStore();
  if (!store.empty() && mode != PerformanceMode::Customized) {
    // PowerSaving gives 1 and 0, Normal 0 and 0, Optimal 0 and 1. Customized leaves the user's
    // switches alone.
    store[kPowerSavingByte.offset] = mode == PerformanceMode::PowerSaving;
    store[kOptimalByte.offset] = mode == PerformanceMode::Optimal;
  }
  SnapshotOcSettings();
}

}  // namespace

std::optional<PerformanceMode> GetPerformanceMode() {
  const auto mode = LoadAt<PerformanceMode>(FindVariableByName(kSetupName, kSetupGuid),
                                            SetupBytes::kPerformanceMode);
  if (!mode) return std::nullopt;
  // A stored 7, for example, becomes 3.
  return std::min(*mode, PerformanceMode::Customized);
}

void SetPerformanceMode(PerformanceMode mode) {
  // When "Setup" cannot be read, value_or makes both sides equal, so nothing is written and no
  // reset is asked for.
  if (GetPerformanceMode().value_or(mode) == mode) return;
  StoreMode(mode);
  ApplyPerformanceMode(mode);
  Values().reset_needed = true;
}

bool SupportsPowerSaving() {
  const PlatformCode code = ReadPlatformCode();
  return code != PlatformCode::Umc && code != PlatformCode::LaterUmc && !IsFamily17hModel8Cpu();
}

void SnapshotOcSettings() {
  RunState<PerformanceSnapshot>().switches = ReadOcSwitches();
}

void DetectCustomizedPerformance() {
  const std::optional<OcSwitches>& snapshot = RunState<PerformanceSnapshot>().switches;
  // Without a snapshot there is nothing to compare with, so the first call only records the
  // switches.
  if (!snapshot) return SnapshotOcSettings();
  // An unreadable store counts as unchanged.
  if (ReadOcSwitches().value_or(*snapshot) != *snapshot) StoreMode(PerformanceMode::Customized);
}
