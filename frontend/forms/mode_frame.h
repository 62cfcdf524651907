// The parts of the Advanced Mode frame. Iko Mode takes its header and its bottom bar from them.
#pragma once

#include "frontend/items/page_template.h"

enum class ModeFrame {
  Root = 1,
  Backdrop,
  Artwork,
  MakerLogo,
  Title,
  Version,
  FormArea,
  TabBar,
  FormHolder,
  HelpIcon,
  HelpLine,
  Header,
  ClockPanel,
  Clock,
  HeaderDivider,
  ToolbarBackground,
  Toolbar,
  Language,
  Favorites,
  Fans,
  Search,
  Lighting,
  BottomBar,
  BarDivider,
  LastModified,
  IkoMode,
  HotKeys,
  Faq,
  Monitor,
};

// Where each part lies and how it looks, for both pages.
LayoutPropertyList ModeFrameLayout();

constexpr PageItemTemplate TooltipButton(ModeFrame id, ModeFrame bar, StringId text,
                                         ItemHandler handler) {
  return Item(WidgetType::Button, id).In(bar).As(ItemType::TooltipButton).Text(text).Calls(handler);
}

inline constexpr PageItemTemplate kBarDivider =
    Item(WidgetType::Image, ModeFrame::BarDivider).In(ModeFrame::BottomBar);
