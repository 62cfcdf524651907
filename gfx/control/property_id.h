// The ids of the layout properties. CControl applies the first groups to every widget; the rest
// mean something only to the widget classes named with them.
#pragma once

#include <cstdint>

enum class PropertyId : uint32_t {
  None = 0,

  X = 301,
  Y = 302,
  Width = 303,
  Height = 304,
  MarginX = 322,
  MarginY = 323,
  Alpha = 329,
  AutoHeight = 330,
  AutoWidth = 331,
  AutoSize = 332,
  Focusable = 335,
  SelectionHost = 366,
  Fill = 393,
  Border = 394,
  Shadow = 395,
  ForwardKeys = 409,

  Text = 308,
  Font = 309,  // The GUID of a setup font.
  FontSize = 310,
  TextAlignment = 312,  // Horizontal, but vertical in edit boxes and pickers.

  TextColor = 305,
  FocusedTextColor = 314,
  DisabledTextColor = 315,
  HoveredTextColor = 316,
  HoveredFocusedTextColor = 317,
  SelectedTextColor = 1024,

  Background = 306,
  FocusedBackground = 336,
  HoveredBackground = 337,
  HoveredFocusedBackground = 338,
  DisabledBackground = 339,

  BorderColor = 1000,
  FocusedBorderColor = 1001,
  DisabledBorderColor = 1002,
  HoveredBorderColor = 1003,
  HoveredFocusedBorderColor = 1004,

  FillColor = 1005,
  FocusedFillColor = 1006,
  DisabledFillColor = 1007,
  HoveredFillColor = 1008,
  HoveredFocusedFillColor = 1009,

  // The face picture, as a firmware file or as an image of a set.
  FaceFile = 313,
  FocusedFaceFile = 324,
  HoveredFaceFile = 326,
  HoveredFocusedFaceFile = 327,
  FaceSet = 367,
  FocusedFaceSet = 368,
  DisabledFaceSet = 369,  // Ignored.
  HoveredFaceSet = 370,
  HoveredFocusedFaceSet = 371,
  FaceImage = 372,
  FocusedFaceImage = 373,
  DisabledFaceImage = 374,  // Ignored.
  HoveredFaceImage = 375,
  HoveredFocusedFaceImage = 376,

  IconSet = 377,
  FocusedIconSet = 378,
  HoveredIconSet = 379,
  HoveredFocusedIconSet = 380,
  DisabledIconSet = 381,
  IconImage = 382,
  FocusedIconImage = 383,
  HoveredIconImage = 384,
  HoveredFocusedIconImage = 385,
  DisabledIconImage = 386,

  // Containers.
  Orientation = 340,  // 0 column, 1 row.
  CrossAxisExtra = 341,
  PaddingLeft = 342,
  PaddingTop = 343,
  HorizontalGap = 344,
  VerticalGap = 345,
  ListStart = 346,
  ListGap = 347,
  Expandable = 348,
  NavigationMode = 353,
  TimerPeriod = 354,
  ActivateOnMove = 388,
  NoWrap = 400,
  ClipChildren = 405,
  PlacementMode = 407,

  // Tree nodes: ids in the set of the face picture.
  ExpandedImage = 599,
  CollapsedImage = 600,
  ActionImage = 602,
  HotActionImage = 603,

  // Widgets that show a text.
  TextVerticalAlignment = 328,
  TextX = 333,
  TextRightInset = 334,
  FixedHeight = 402,

  // Buttons and list items.
  TextAutoSize = 349,
  IconSize = 350,
  TextWidth = 351,
  LayoutMode = 352,
  ActivateOnFocus = 392,
  TextBackground = 396,
  FocusedTextBackground = 397,
  ClickWithoutFocus = 399,
  HoverEvents = 401,
  WrapText = 406,
  TrailingImage = 604,
  HotTrailingImage = 605,

  // Labelled images.
  TitleX = 403,
  TitleY = 404,

  // Edit boxes.
  CommitOnLeave = 355,

  // List and combo boxes.
  ListAutoSize = 390,
  OpenUpwards = 391,
  DismissOnOutsideRelease = 408,
  ButtonHeight = 512,
  ButtonWidth = 513,

  // Switches.
  SwitchLabelMode = 398,

  // Graphs and the fan chart.
  FanCurves = 361,  // A pointer.
  OriginX = 364,
  OriginY = 365,
  GraphSettings = 387,  // A pointer.
  LineColor = 389,
};
