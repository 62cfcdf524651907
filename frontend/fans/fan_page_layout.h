// The items of the fan page, their pictures and their places.
#pragma once

#include "frontend/items/layout.h"

enum class FanPage {
  Root = 1,
  Veil,
  Panel,
  Title,
  Description,
  Grid,
  DimmedGrid,
  DimmedHint,

  LeftColumn,
  OptimizeAll,
  Rule,
  FanList,
  FanButton,
  Divider,

  SwitchPanel,
  DriveSwitch,
  Charts,
  Chart,
  Point,

  BottomPanel,
  ProfileBar,
  ProfileRail,
  Standard,
  Silent,
  Turbo,
  FullSpeed,
  Manual,
  FanOffCheck,
  FanOffLabel,
  ButtonBar,
  Undo,
  Apply,
  Exit,
};

enum class FanArt : uint16_t {
  Unchecked = 273,
  UncheckedActive = 274,
  Checked = 275,
  CheckedActive = 276,
  Point = 1027,
  PointHovered = 1028,
  PointActive = 1029,
  Grid = 1031,
  DimmedGrid = 1032,
  ProfileRail = 1033,
  Profile = 1034,
  ProfileActive = 1035,
  ChosenProfile = 1036,
  ChosenProfileActive = 1037,
  SwitchAtDc = 1038,
  SwitchAtDcActive = 1039,
};

LayoutPropertyList FanPageLayout();
// What the DC/PWM switch adds to the look of a question's switch.
LayoutProperty DriveSwitchStyle();
