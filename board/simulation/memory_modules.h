// Two memory modules with two profiles. A profile that is selected runs from the next start on.
#pragma once

#include <optional>

#include "platform/protocols/dimm_info.h"
#include "platform/protocols/feature_state.h"

class MemoryModules {
 public:
  static Status EFIAPI GetInfo(size_t slot, DimmInfo* info);

  // Takes up the profile of the last start, and returns its clock in MHz.
  std::optional<uint32_t> RestoreProfile();
  void SelectProfile(uint8_t position);
  uint8_t Profile() const { return profile_; }
  uint32_t Millivolts() const { return millivolts_; }

  FeatureStateProtocol protocol{};
  uint8_t profile_state = FeatureStateProtocol::kHasProfile1 | FeatureStateProtocol::kHasProfile2;

 private:
  void SetProfile(uint8_t position);

  uint8_t profile_ = FeatureStateProtocol::kNoProfile;
  uint32_t millivolts_ = 1200;
};
