#include "frontend/launcher/launcher_page.h"

#include <algorithm>
#include <array>

#include "engine/boot/boot_launch.h"
#include "frontend/items/button_faces.h"
#include "frontend/items/page_template.h"
#include "frontend/items/pages.h"
#include "frontend/items/palette.h"
#include "frontend/launcher/artwork.h"
#include "frontend/launcher/boot_pages.h"
#include "frontend/launcher/stored_launcher_order.h"
#include "frontend/session/enter_setup.h"
#include "frontend/session/screen_lease.h"
#include "frontend/session/setup_run.h"
#include "platform/base/variables.h"
#include "platform/protocols/setup_preferences.h"

namespace {

constexpr std::u16string_view kShellPath = u"shell.efi";

// The buttons' numbers are their ids in the stored order.
enum class Launcher : uint16_t {
  Root = 1,
  Background,
  Bar,
  Title,
  Setup = 5,
  Exit = 6,
  Shell = 7,
  Boot = 8,
  Bbs = 9,
  Hint,
};

constexpr uint16_t IdOf(Launcher button) {
  return static_cast<uint16_t>(button);
}

constexpr LauncherOrder kDefaultOrder = {IdOf(Launcher::Setup), IdOf(Launcher::Exit),
                                         IdOf(Launcher::Shell), IdOf(Launcher::Boot),
                                         IdOf(Launcher::Bbs)};

void OnLauncherSetup() {
  if (IsError(EnterSetup())) SwitchToPage(Pages().launcher);
}

void OnLauncherShell(ItemRecord& button) {
  {
    const ScreenLease lease;
    if (IsError(LaunchFirmwareFile(kShellFile))) LaunchFilePath(kShellPath);
  }
  ShowPage(Pages().launcher, &button);
}

constexpr PageItemTemplate kItems[] = {
    Item(WidgetType::Page, Launcher::Root).As(ItemType::PageRoot),
    Item(WidgetType::Image, Launcher::Background).In(Launcher::Root),
    Item(WidgetType::OrderedList, Launcher::Bar).In(Launcher::Root).As(ItemType::OrderList),
    Item(WidgetType::Label, Launcher::Hint).In(Launcher::Root).Text(StringId::LauncherHint),
    Item(WidgetType::Label, Launcher::Title).In(Launcher::Root).Text(StringId::LauncherTitle),
};

constexpr PageItemTemplate kButtons[] = {
    Item(WidgetType::Button, Launcher::Setup).Text(StringId::LauncherSetup).Calls(OnLauncherSetup),
    Item(WidgetType::Button, Launcher::Exit).Text(StringId::LauncherExit).Calls(RequestSetupExit),
    Item(WidgetType::Button, Launcher::Shell).Text(StringId::LauncherShell).Calls(OnLauncherShell),
    Item(WidgetType::Button, Launcher::Boot).Text(StringId::LauncherBoot).Calls(OpenBootPage),
    Item(WidgetType::Button, Launcher::Bbs).Text(StringId::LauncherBbs).Calls(OpenBbsMenuPage),
};

// The face has a strip along its bottom for the caption.
constexpr LayoutProperty kTile[] = {
    Bounds(0, 170, 195, 122),
    FontSize(20),
    TextColor(kWhite),
    {PropertyId::TextAlignment, Alignment::Center},
    {PropertyId::TextVerticalAlignment, Alignment::End},
};

constexpr Color kHintColor = 0xFF404040;

constexpr LayoutGroup kLayout[] = {
    {Launcher::Root, {FullScreen()}},
    {Launcher::Background, {FullScreen(), FacePicture(LauncherArt::Background)}},
    {Launcher::Bar,
     {Bounds(90, 105, 844, 508), {PropertyId::Orientation, 1}, {PropertyId::ListGap, 4}}},
    {Launcher::Hint,
     {Position(90, 705), Width(400), FontSize(14), TextColor(kHintColor),
      On(PropertyId::AutoHeight)}},
    {Launcher::Title,
     {Position(90, 50), Width(844), FontSize(50), TextColor(kWhite), On(PropertyId::AutoHeight)}},
    {Launcher::Setup, {Style(kTile), Style(kButtonFaces<LauncherArt::Setup>)}},
    {Launcher::Exit, {Style(kTile), Style(kButtonFaces<LauncherArt::Exit>)}},
    {Launcher::Shell, {Style(kTile), Style(kButtonFaces<LauncherArt::Shell>)}},
    {Launcher::Boot, {Style(kTile), Style(kButtonFaces<LauncherArt::Boot>)}},
    {Launcher::Bbs, {Style(kTile), Style(kButtonFaces<LauncherArt::Bbs>)}},
};

LauncherOrder ReadLauncherOrder() {
  const auto stored = ReadVariableCopy(kLauncherOrderName, kLauncherOrderGuid);
  return ParseLauncherOrder(stored.value_or(Bytes()), kDefaultOrder);
}

PageItem& ButtonBar() {
  return *FindItemByCode(*Pages().launcher, Launcher::Bar);
}

}  // namespace

void BuildLauncherPage() {
  Pages().launcher = BuildItemTree(kItems, {});
  PageItem& bar = ButtonBar();
  for (const uint16_t id : ReadLauncherOrder()) {
    AppendItem(bar, *std::ranges::find(kButtons, ItemCode(Launcher{id}), &PageItemTemplate::code));
    bar.record->order.push_back(id);
  }
  ApplyLayoutProperties(*Pages().launcher, kLayout);
}

Status SaveLauncherOrder() {
  return WriteVariable(kLauncherOrderName, kLauncherOrderGuid, efi::kVariableNvBsRt,
                       ElementBytes(ButtonBar().record->order));
}
