#include "frontend/forms/mode_frame.h"

#include "frontend/forms/artwork.h"
#include "frontend/items/palette.h"
#include "widgets/containers/page_container.h"
#include "widgets/controls/titled_control.h"
#include "widgets/layouts/placement_layout.h"

namespace {

using Frame = ModeFrame;

constexpr int kMonitorTimerTicks = 2;

constexpr LayoutProperty kToolbarButton[] = {
    Extent(120, 18),
    FontSize(13),
    Style(kAccentedText),
    {PropertyId::LayoutMode, TitleLayout::IconLeft},
    {PropertyId::IconSize, 18},
    On(PropertyId::TextAutoSize),
    On(PropertyId::HoverEvents),
};

constexpr LayoutProperty kBottomBarButton[] = {
    Extent(150, 26),
    FontSize(14),
    Style(kAccentedText),
    {PropertyId::TextAlignment, Alignment::Center},
    {PropertyId::TextVerticalAlignment, Alignment::Center},
};

constexpr LayoutGroup kFrameLayout[] = {
    {Frame::Root, {FullScreen(), {PropertyId::NavigationMode, NavigationMode::Regions}}},
    {Frame::Backdrop, {FullScreen(), FacePicture(AdvancedArt::Backdrop)}},
    {Frame::Artwork, {FullScreen(), FacePicture(AdvancedArt::Frame)}},
    {Frame::MakerLogo, {Bounds(19, 15, 67, 14), FacePicture(AdvancedArt::MakerLogo)}},
    {Frame::Title, {Bounds(105, 14, 360, 19), FacePicture(AdvancedArt::Title)}},
    {Frame::Version,
     {Bounds(0, 738, 1024, 30),
      FontSize(14),
      TextColor(kCaptionColor),
      {PropertyId::TextAlignment, Alignment::Center},
      {PropertyId::TextVerticalAlignment, Alignment::Center}}},

    {Frame::FormArea, {Bounds(0, 81, 1024, 607), On(PropertyId::ClipChildren)}},
    {Frame::TabBar,
     {Bounds(44, 0, 749, 29),
      {PropertyId::ListStart, 12},
      {PropertyId::ListGap, 24},
      On(PropertyId::ActivateOnMove),
      On(PropertyId::SelectionHost)}},
    {Frame::FormHolder,
     {Bounds(0, 30, 837, 466),
      {PropertyId::NavigationMode, NavigationMode::PassThrough},
      On(PropertyId::ClipChildren)}},
    {Frame::HelpIcon, {ProportionalBounds(11, 518, 26, 26), FacePicture(AdvancedArt::Help)}},
    {Frame::HelpLine,
     {Position(50, 514),
      {PropertyId::MarginY, 7},
      Width(777),
      FontSize(13),
      TextColor(kWhite),
      On(PropertyId::AutoHeight)}},

    {Frame::Header, {Bounds(0, 0, 1024, 75)}},
    {Frame::ClockPanel, {Bounds(18, 43, 170, 36)}},
    {Frame::Clock,
     {Extent(170, 36), FontSize(16), Style(kAccentedText),
      IconPicture(AdvancedArt::ClockSettings)}},
    {Frame::HeaderDivider, {Bounds(198, 45, 3, 24), FacePicture(AdvancedArt::Divider)}},
    {Frame::ToolbarBackground, {Bounds(202, 41, 828, 30), FacePicture(AdvancedArt::Toolbar)}},
    {Frame::Toolbar,
     {Bounds(208, 46, 816, 20),
      {PropertyId::ListStart, 6},
      {PropertyId::ListGap, 22},
      On(PropertyId::NoWrap)}},
    {Frame::Language, {Style(kToolbarButton), IconPicture(AdvancedArt::Language)}},
    {Frame::Favorites, {Style(kToolbarButton), IconPicture(AdvancedArt::Favorites)}},
    {Frame::Fans, {Style(kToolbarButton), IconPicture(AdvancedArt::Fan)}},
    {Frame::Search, {Style(kToolbarButton), IconPicture(AdvancedArt::Search)}},
    {Frame::Lighting, {Style(kToolbarButton), IconPicture(AdvancedArt::Lighting)}},

    {Frame::BottomBar,
     {Bounds(0, 708, 1024, 29), {PropertyId::PlacementMode, PlacementMode::BottomRight}}},
    {Frame::BarDivider, {Extent(3, 24), FacePicture(AdvancedArt::Divider)}},
    {Frame::LastModified, {Style(kBottomBarButton)}},
    {Frame::IkoMode, {Style(kBottomBarButton)}},
    {Frame::HotKeys, {Style(kBottomBarButton), On(PropertyId::HoverEvents)}},
    {Frame::Faq, {Style(kBottomBarButton), On(PropertyId::HoverEvents)}},

    {Frame::Monitor, {Bounds(844, 80, 180, 608), {PropertyId::TimerPeriod, kMonitorTimerTicks}}},
};

}  // namespace

LayoutPropertyList ModeFrameLayout() {
  return kFrameLayout;
}
