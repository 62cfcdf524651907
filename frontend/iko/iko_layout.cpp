#include "frontend/iko/iko_layout.h"

#include "frontend/items/pages.h"
#include "frontend/items/palette.h"
#include "widgets/controls/titled_control.h"

namespace {

using Id = PropertyId;

constexpr Color kHoveredRaisedColor = 0xFF263543;

constexpr LayoutProperty kHeading[] = {FontSize(15), TextColor(kAccentColor), Style(kCenteredLine)};
constexpr LayoutProperty kLine[] = {FontSize(13), TextColor(kWhite), Style(kCenteredLine)};
constexpr LayoutProperty kCaption[] = {FontSize(12), TextColor(kCaptionColor),
                                       Style(kCenteredLine)};
constexpr LayoutProperty kFigure[] = {FontSize(22), TextColor(kWhite), Style(kCenteredLine)};

constexpr LayoutProperty kCenteredText[] = {{Id::TextAlignment, Alignment::Center},
                                            {Id::TextVerticalAlignment, Alignment::Center}};

constexpr LayoutProperty kRaisedButton[] = {
    FontSize(13),
    TextColor(kWhite),
    {Id::FocusedTextColor, kWhite},
    {Id::HoveredTextColor, kAccentColor},
    {Id::HoveredFocusedTextColor, kWhite},
    Background(kRaisedColor),
    {Id::FocusedBackground, kAccentFillColor},
    {Id::HoveredBackground, kHoveredRaisedColor},
    {Id::HoveredFocusedBackground, kAccentFillColor},
};

constexpr LayoutProperty kBootRow[] = {Extent(271, 45),    Style(kRaisedButton),
                                       FontSize(12),       {Id::LayoutMode, TitleLayout::IconLeft},
                                       {Id::IconSize, 40}, On(Id::WrapText)};

constexpr LayoutGroup kLayout[] = {
    {Iko::Artwork, {FullScreen(), FacePicture(IkoArt::Frame)}},
    {Iko::Title, {Bounds(105, 14, 360, 19), FacePicture(IkoArt::Title)}},
    {Iko::Body, {Bounds(0, 80, 726, 621)}},

    {Iko::InformationHeading, {Bounds(18, 11, 274, 22), Style(kHeading)}},
    {Iko::BoardLine, {Bounds(18, 37, 280, 18), Style(kLine)}},
    {Iko::ProcessorLine, {Bounds(18, 54, 280, 36), Style(kLine)}},
    {Iko::SpeedLine, {Bounds(18, 88, 280, 18), Style(kLine), TextColor(kSecondaryTextColor)}},
    {Iko::MemoryLine, {Bounds(18, 106, 280, 18), Style(kLine), TextColor(kSecondaryTextColor)}},

    {Iko::TemperatureHeading, {Bounds(314, 11, 200, 22), Style(kHeading)}},
    {Iko::History,
     {Bounds(314, 40, 200, 80), FacePicture(IkoArt::HistoryGrid), {Id::LineColor, kAccentColor}}},
    {Iko::CpuTemperature, {Bounds(8, 4, 120, 30), Style(kFigure)}},

    {Iko::CoreVoltageHeading, {Bounds(538, 13, 180, 18), Style(kHeading), FontSize(13)}},
    {Iko::CoreVoltage, {Bounds(538, 32, 180, 30), Style(kFigure)}},
    {Iko::BoardTemperatureHeading, {Bounds(538, 74, 180, 18), Style(kHeading), FontSize(13)}},
    {Iko::BoardTemperature, {Bounds(538, 93, 180, 30), Style(kFigure)}},

    {Iko::DimmHeading, {Bounds(18, 142, 334, 22), Style(kHeading)}},
    {Iko::DimmList, {Bounds(18, 168, 338, 104)}},
    {Iko::DimmLine, {Extent(338, 25), Style(kLine)}},
    {Iko::StorageHeading, {Bounds(378, 142, 334, 22), Style(kHeading)}},
    {Iko::StorageList, {Bounds(378, 168, 338, 178)}},
    {Iko::StorageLine, {Extent(338, 25), Style(kLine)}},
    {Iko::ProfileHeading, {Bounds(18, 285, 334, 22), Style(kHeading)}},
    {Iko::ProfileName, {Bounds(160, 311, 198, 32), Style(kCaption)}},

    {Iko::FanHeading, {Bounds(18, 366, 334, 22), Style(kHeading)}},
    {Iko::FanList, {Bounds(18, 398, 334, 210)}},
    {Iko::FanRow, {Extent(334, 70)}},
    {Iko::FanIcon, {ProportionalBounds(12, 11, 40, 40), FacePicture(IkoArt::StoppedFan)}},
    {Iko::FanName, {Bounds(66, 0, 130, 62), Style(kLine), FontSize(14)}},
    {Iko::FanSpeed,
     {Bounds(190, 0, 130, 62), Style(kFigure), FontSize(20), {Id::TextAlignment, Alignment::End}}},
    {Iko::FanChartHeading, {Bounds(378, 366, 334, 22), Style(kHeading)}},
    {Iko::FanChartGrid, {Bounds(394, 388, 300, 180), FacePicture(IkoArt::FanChartGrid)}},
    {Iko::FanChart,
     {Bounds(417, 388, 270, 169),
      {Id::OriginX, 17},
      {Id::OriginY, 13},
      {Id::LineColor, kAccentColor}}},
    {Iko::FanButton,
     {Bounds(434, 574, 236, 30), Style(kRaisedButton), Style(kCenteredText), On(Id::HoverEvents)}},

    {Iko::RightColumn, {Bounds(727, 86, 297, 615)}},
    {Iko::TuningPanel, {Extent(297, kTuningPanelRoom - 2)}},
    {Iko::TuningHeading, {Bounds(13, 5, 271, 22), Style(kHeading)}},
    {Iko::TuningDescription, {Bounds(13, 30, 271, 52), FontSize(12), TextColor(kCaptionColor)}},
    {Iko::ModeBars, {Bounds(13, 100, 130, 70), FacePicture(IkoArt::NormalBars)}},
    {Iko::ModeDial, {ProportionalBounds(160, 76, 124, 102), FacePicture(IkoArt::NormalDial)}},
    {Iko::QuietLabel, {Bounds(13, 81, 140, 18), Style(kLine), FontSize(12)}},
    {Iko::PerformanceLabel, {Bounds(13, 113, 140, 18), Style(kLine), FontSize(12)}},
    {Iko::EnergyLabel, {Bounds(13, 145, 140, 18), Style(kLine), FontSize(12)}},
    {Iko::ModeTitle,
     {Bounds(47, 186, 203, 30),
      Style(kCenteredText),
      FontSize(16),
      Background(kWellColor),
      {Id::FocusedBackground, kHoveredRaisedColor},
      {Id::HoveredBackground, kRaisedColor},
      {Id::HoveredFocusedBackground, kHoveredRaisedColor}}},
    {Iko::PreviousMode,
     {Bounds(13, 186, 30, 30), On(Id::ClickWithoutFocus), FacePicture(IkoArt::Previous),
      HoveredFacePicture(IkoArt::PreviousHovered), FocusedFacePicture(IkoArt::PreviousActive)}},
    {Iko::NextMode,
     {Bounds(254, 186, 30, 30), On(Id::ClickWithoutFocus), FacePicture(IkoArt::Next),
      HoveredFacePicture(IkoArt::NextHovered), FocusedFacePicture(IkoArt::NextActive)}},

    {Iko::BootPanel, {Bounds(0, kTuningPanelRoom, 297, kBootPanelHeight)}},
    {Iko::BootRule, {Bounds(13, 0, 271, 1), Background(kRuleColor)}},
    {Iko::BootHeading, {Bounds(13, 10, 164, 24), Style(kHeading)}},
    {Iko::BootHint, {Bounds(13, 34, 271, 32), Style(kCaption)}},
    {Iko::SwitchAll,
     {Bounds(180, 10, 104, 24), Style(kRaisedButton), Style(kCenteredText), FontSize(12)}},
    {Iko::BootList, {Bounds(13, 66, 271, kBootListHeight), {Id::Orientation, 0}, {Id::ListGap, 4}}},
    {Iko::FloppyRow, {Style(kBootRow), IconPicture(IkoArt::Floppy)}},
    {Iko::DiskRow, {Style(kBootRow), IconPicture(IkoArt::Disk)}},
    {Iko::OpticalRow, {Style(kBootRow), IconPicture(IkoArt::Optical)}},
    {Iko::UsbRow, {Style(kBootRow), IconPicture(IkoArt::Usb)}},
    {Iko::BootMenuRule, {Bounds(13, 553, 271, 1), Background(kRuleColor)}},
    {Iko::BootMenuButton, {Bounds(13, 568, 271, 30), Style(kRaisedButton), Style(kCenteredText)}},

    {Iko::DefaultsButton,
     {Extent(170, 26), FontSize(14), Style(kAccentedText), Style(kCenteredText)}},
    {Iko::SaveButton, {Extent(230, 26), FontSize(14), Style(kAccentedText), Style(kCenteredText)}},
    {Iko::AdvancedModeButton,
     {Extent(220, 26), FontSize(14), Style(kAccentedText), Style(kCenteredText)}},
};

}  // namespace

LayoutPropertyList IkoLayout() {
  return kLayout;
}

PageItem& IkoItem(Iko code) {
  return *FindItemByCode(*Pages().iko, code);
}
