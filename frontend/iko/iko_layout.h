// The items of the Iko Mode page, their pictures and their places.
#pragma once

#include "frontend/items/layout.h"
#include "frontend/items/page_item.h"

// Item codes and layout ids. They follow those of the frame, which the page also uses.
enum class Iko {
  Artwork = 0x100,
  Title,
  Body,

  InformationHeading,
  BoardLine,
  ProcessorLine,
  SpeedLine,
  MemoryLine,
  TemperatureHeading,
  History,
  CpuTemperature,
  CoreVoltageHeading,
  CoreVoltage,
  BoardTemperatureHeading,
  BoardTemperature,

  DimmHeading,
  DimmList,
  DimmLine,
  StorageHeading,
  StorageList,
  StorageLine,
  ProfileHeading,
  ProfileChoice,
  ProfileName,

  FanHeading,
  FanList,
  FanRow,
  FanIcon,
  FanName,
  FanSpeed,
  FanChartHeading,
  FanChartGrid,
  FanChart,
  FanButton,

  RightColumn,
  TuningPanel,
  TuningHeading,
  TuningDescription,
  ModeBars,
  ModeDial,
  QuietLabel,
  PerformanceLabel,
  EnergyLabel,
  ModeTitle,
  PreviousMode,
  NextMode,

  BootPanel,
  BootRule,
  BootHeading,
  BootHint,
  SwitchAll,
  BootList,
  FloppyRow,
  DiskRow,
  OpticalRow,
  UsbRow,
  BootMenuRule,
  BootMenuButton,

  DefaultsButton,
  SaveButton,
  AdvancedModeButton,
};

enum class IkoArt : uint16_t {
  Previous = 1289,
  PreviousHovered = 1290,
  PreviousActive = 1291,
  Next = 1297,
  NextHovered = 1298,
  NextActive = 1299,
  Frame = 1792,
  HistoryGrid = 1793,
  FanChartGrid = 1794,
  PowerSavingDial = 1796,
  NormalDial = 1797,
  OptimalDial = 1798,
  CustomizedDial = 1799,
  PowerSavingBars = 1800,
  NormalBars = 1801,
  OptimalBars = 1802,
  CustomizedBars = 1803,
  Floppy = 1804,
  Disk = 1805,
  Optical = 1806,
  Usb = 1807,
  Title = 1827,
  StoppedFan = 1837,
};

inline constexpr int kIkoFanPlotWidth = 236;
inline constexpr int kIkoFanPlotHeight = 143;

// The right column is the tuning panel above the boot panel, or the boot panel alone.
inline constexpr int kTuningPanelRoom = 230;
inline constexpr int kBootPanelHeight = 311;
inline constexpr int kBootListHeight = 245;

LayoutPropertyList IkoLayout();

// The page must be built, and have this item.
PageItem& IkoItem(Iko code);
