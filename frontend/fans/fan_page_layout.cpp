/*
 * Holds the places, sizes, styles and pictures of the fan page as constant tables. BuildFanPage
 * applies the table from FanPageLayout to the finished item tree, then gives the drive switch the
 * extra style from DriveSwitchStyle. The tables have static lifetime, so what the two functions
 * return may refer to them.
 */
#include "frontend/fans/fan_page_layout.h"

#include "frontend/dialogs/dialog_style.h"
#include "widgets/containers/page_container.h"
#include "widgets/controls/titled_control.h"
#include "widgets/controls/toggle_switch.h"

namespace {

using Id = PropertyId;

// Shared by the horizontal rule in the left column and the vertical divider, so the two lines
// match.
constexpr Color kDividerColor = 0xFF4A4D50;

// X is missing because the five profile buttons share the rest and kLayout places them in a row.
// The icon is just a start: ShowChosenMode sets the pictures for the visual states, depending on
// the chosen mode.
constexpr LayoutProperty kProfileButton[] = {
    Y(8),
    Extent(80, 47),
    FontSize(13),
    Style(kAccentedText),
    {Id::LayoutMode, TitleLayout::IconAbove},
    {Id::TextWidth, 80},
    {Id::IconSize, 24},
    IconPicture(FanArt::Profile),
};

// Neither position means "off", so both are lit.
constexpr LayoutProperty kDriveSwitch[] = {
    {Id::SwitchLabelMode, SwitchLabels::PwmDc},
    {Id::OffImage, FanArt::SwitchAtDc},
    {Id::FocusedOffImage, FanArt::SwitchAtDcActive},
    {Id::HoveredOffImage, FanArt::SwitchAtDcActive},
    {Id::HoveredFocusedOffImage, FanArt::SwitchAtDcActive},
};

// Places are relative to the parent item, so moving a panel moves what lies in it. Some numbers
// depend on each other. The profile buttons are 80 wide and start at 0 to 338; the rail runs from
// 40 to 40 + 338 = 378, the centres of the first and the last. The bottom panel ends at 545 + 159
// = 704, as does the panel behind it with 94 + 610. The chart has the extent of the area that
// holds it, 515 by 266.
constexpr LayoutGroup kLayout[] = {
    {FanPage::Root, {FullScreen(), {Id::NavigationMode, NavigationMode::Regions}}},
    {FanPage::Veil, {Style(kDialogVeil)}},
    {FanPage::Panel, {Style(kDialogBand), Y(94), Height(610)}},
    {FanPage::Title, {Style(kDialogTitle), Position(115, 110)}},
    {FanPage::Description,
     {Style(kDialogText), Position(115, 140), Width(761), TextColor(kSecondaryTextColor)}},
    {FanPage::Grid, {Bounds(304, 233, 546, 289), FacePicture(FanArt::Grid)}},
    {FanPage::DimmedGrid, {Bounds(304, 233, 546, 289), FacePicture(FanArt::DimmedGrid)}},
    {FanPage::DimmedHint,
     {Bounds(335, 200, 360, 34), FontSize(13), TextColor(kAccentColor), Style(kCenteredLine)}},

    {FanPage::LeftColumn, {Bounds(112, 239, 146, 332)}},
    {FanPage::OptimizeAll, {Style(kDialogButton), Width(146)}},
    {FanPage::Rule, {Bounds(3, 45, 140, 1), Background(kDividerColor)}},
    {FanPage::FanList, {Bounds(3, 56, 140, 270), {Id::ListGap, 4}}},
    {FanPage::FanButton,
     {Extent(140, 32),
      FontSize(14),
      Style(kAccentedText),
      {Id::FocusedTextColor, kWhite},
      {Id::HoveredFocusedTextColor, kWhite},
      {Id::FocusedBackground, kSoftAccentColor},
      {Id::HoveredFocusedBackground, kSoftAccentColor},
      {Id::TextAlignment, Alignment::Center},
      {Id::TextVerticalAlignment, Alignment::Center}}},
    {FanPage::Divider, {Bounds(274, 230, 1, 390), Background(kDividerColor)}},

    {FanPage::SwitchPanel, {Bounds(707, 200, 126, 37)}},
    {FanPage::Charts, {Bounds(325, 244, 515, 266)}},
    {FanPage::Chart, {Extent(515, 266), {Id::OriginX, 10}, {Id::OriginY, 10}}},
    {FanPage::Point,
     {Extent(21, 21), FacePicture(FanArt::Point), HoveredFacePicture(FanArt::PointHovered),
      FocusedFacePicture(FanArt::PointActive)}},

    {FanPage::BottomPanel, {Bounds(285, 545, 739, 159)}},
    {FanPage::ProfileBar, {Bounds(24, 4, 700, 85)}},
    {FanPage::ProfileRail, {Bounds(40, 19, 338, 2), FacePicture(FanArt::ProfileRail)}},
    {FanPage::Standard, {Style(kProfileButton), X(0)}},
    {FanPage::Silent, {Style(kProfileButton), X(84)}},
    {FanPage::Turbo, {Style(kProfileButton), X(169)}},
    {FanPage::FullSpeed, {Style(kProfileButton), X(253)}},
    {FanPage::Manual, {Style(kProfileButton), X(338)}},
    {FanPage::FanOffCheck,
     {Bounds(446, 11, 18, 18), FacePicture(FanArt::Unchecked),
      FocusedFacePicture(FanArt::UncheckedActive), HoveredFacePicture(FanArt::Checked),
      HoveredFocusedFacePicture(FanArt::CheckedActive)}},
    {FanPage::FanOffLabel,
     {Bounds(472, 8, 200, 24),
      FontSize(13),
      TextColor(kWhite),
      {Id::DisabledTextColor, kDialogDisabledColor},
      Style(kCenteredLine)}},
    {FanPage::ButtonBar, {Bounds(4, 95, 711, 50)}},
    {FanPage::Undo, {Style(kDialogButton), X(134)}},
    {FanPage::Apply, {Style(kDialogButton), X(274)}},
    {FanPage::Exit, {Style(kDialogButton), X(414)}},
};

}  // namespace

// kLayout has no group for the switch, whose general look comes from the row layout named in
// kItems. These pictures are an addition and have to be set after it.
LayoutProperty DriveSwitchStyle() {
  return Style(kDriveSwitch);
}

LayoutPropertyList FanPageLayout() {
  return kLayout;
}
