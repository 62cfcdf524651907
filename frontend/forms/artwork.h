// The pictures of Advanced Mode, by their ids in setup's image set.
#pragma once

#include <cstdint>

#include "platform/uefi/guid.h"

enum class AdvancedArt : uint16_t {
  Frame = 1,
  FormBackground = 2,
  MakerLogo = 4,
  Title = 5,
  Help = 6,
  Back = 9,
  BackHovered = 10,
  MonitorRule = 12,
  LiveChannelA = 268,
  LiveChannelB = 269,
  LiveChannelC = 270,
  LiveChannelD = 271,
  LiveReading = 272,
  LinkArrow = 277,
  Divider = 768,
  Monitor = 769,
  Language = 770,
  Favorites = 771,
  Fan = 772,
  Search = 773,
  Lighting = 774,
  ClockSettings = 775,
  SelectedTab = 776,
  SwitchOn = 780,
  SwitchOff = 781,
  SwitchOnActive = 782,
  SwitchOffActive = 783,
  SwitchOnDisabled = 784,
  SwitchOffDisabled = 785,
  PickerUp = 786,
  PickerUpActive = 787,
  PickerDown = 788,
  PickerDownActive = 789,
  PickerButton = 790,
  PickerButtonActive = 791,
  Toolbar = 2563,
  Faq = 2573,
  Backdrop = 16384,
};

// A combo box takes its arrow only from firmware files.
inline constexpr Guid kComboArrowFile = "6B0C1D52-8E37-4F5A-9C41-2D7A90E3B611"_guid;
inline constexpr Guid kActiveComboArrowFile = "6B0C1D52-8E37-4F5A-9C41-2D7A90E3B612"_guid;
