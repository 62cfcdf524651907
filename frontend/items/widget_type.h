// The widget classes that an item can be shown with.
#pragma once

#include <cstdint>

enum class WidgetType : uint32_t {
  None = 0,

  Label = 1001,
  Button = 1002,
  ToggleSwitch = 1003,
  ListBox = 1004,
  Image = 1005,
  EditBox = 1006,
  PlainView = 1007,  // A view of the screen's size, outside the tree; no widget.
  ComboBox = 1008,
  RotaryDial = 1009,
  DatePicker = 1010,
  TimePicker = 1011,
  ProgressBar = 1012,
  ListItem = 1013,
  Clock = 1015,
  CurveGraph = 1016,
  LabeledImage = 1017,
  Separator = 1018,
  BusySpinner = 1019,
  AnimatedImage = 1020,
  ImageButton = 1021,
  ValueText = 1022,

  Page = 2001,
  VerticalList = 2002,
  HorizontalList = 2003,
  Tile = 2004,
  SlidePanel = 2005,
  Flow = 2006,
  OrderedList = 2007,
  TreeNode = 2008,
  FanCurveChart = 2009,
  Popup = 2010,
  SetupPage = 2011,
};
