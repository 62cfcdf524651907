#include "frontend/launcher/boot_pages.h"

#include "engine/boot/boot_names.h"
#include "frontend/forms/artwork.h"
#include "frontend/items/button_faces.h"
#include "frontend/items/page_template.h"
#include "frontend/items/pages.h"
#include "frontend/items/palette.h"
#include "frontend/launcher/artwork.h"
#include "frontend/session/confirmed_actions.h"
#include "textui/boot_popup.h"
#include "widgets/controls/titled_control.h"

namespace {

enum class Page {
  Root = 1,
  Background,
  Back,
  Title,
  Column,
  Heading,
  List,
  FloppyRow,
  DiskRow,
  OpticalRow,
  UsbRow,
  MenuRow,
};

// The handler of the back button and of the root; its record's value is the action to confirm.
void OnBack(ItemRecord& record, const ItemEvent& event) {
  if (event.Is(ItemEvent::Kind::Activate) || event.Is(ItemEvent::Kind::Dismiss)) {
    AskToConfirm(kSaveAndExitMessage, static_cast<ConfirmedAction>(record.value));
  }
}

constexpr PageItemTemplate kRoot =
    Item(WidgetType::Page, Page::Root).As(ItemType::KeyRoot).Calls(OnBack);
constexpr PageItemTemplate kBackground = Item(WidgetType::Image, Page::Background).In(Page::Root);
constexpr PageItemTemplate kBack =
    Item(WidgetType::Button, Page::Back).In(Page::Root).Calls(OnBack);
constexpr PageItemTemplate kTitle = Item(WidgetType::Label, Page::Title).In(Page::Root);

constexpr PageItemTemplate kBootItems[] = {
    kRoot.Value(ConfirmedAction::LeaveBootPage),
    kBackground,
    kBack.Value(ConfirmedAction::LeaveBootPage),
    kTitle.Text(StringId::BootPageTitle),
    Item(WidgetType::VerticalList, Page::Column).In(Page::Root),
    Item(WidgetType::Button, Page::Heading)
        .In(Page::Column)
        .As(ItemType::PointerOnly)
        .Text(StringId::BootOrderHeading),
    Item(WidgetType::OrderedList, Page::List).In(Page::Root).As(ItemType::BootOrderList),
};

constexpr PageItemTemplate kBbsItems[] = {
    kRoot.Value(ConfirmedAction::LeaveBbsPage),
    kBackground,
    kBack.Value(ConfirmedAction::LeaveBbsPage),
    kTitle.Text(StringId::BbsMenuTitle),
    Item(WidgetType::VerticalList, Page::List).In(Page::Root),
};

constexpr Color kTitleColor = 0xFFF08040;
constexpr Color kRowTextColor = 0xFF404040;
constexpr Color kRowColor = 0xFFB9CBD6;
constexpr Color kHoveredRowColor = 0xFFDCE7ED;

constexpr LayoutProperty kRow[] = {
    Extent(530, 50),
    FontSize(20),
    TextColor(kRowTextColor),
    Background(kRowColor),
    {PropertyId::HoveredBackground, kHoveredRowColor},
    {PropertyId::FocusedBackground, kAccentColor},
    {PropertyId::HoveredFocusedBackground, kAccentColor},
};

constexpr LayoutProperty kRowWithIcon[] = {
    Style(kRow), {PropertyId::LayoutMode, TitleLayout::IconLeft}, {PropertyId::IconSize, 50}};

constexpr LayoutGroup kLayout[] = {
    {Page::Root, {FullScreen()}},
    {Page::Background, {FullScreen(), FacePicture(AdvancedArt::Backdrop)}},
    {Page::Back, {ProportionalBounds(40, 80, 48, 48), Style(kButtonFaces<LauncherArt::Back>)}},
    {Page::Title,
     {Bounds(100, 76, 820, 54), FontSize(40), TextColor(kTitleColor), Style(kCenteredLine)}},
    {Page::Column, {Bounds(0, 140, 320, 568)}},
    {Page::Heading,
     {Extent(320, 40),
      FontSize(20),
      TextColor(kWhite),
      Background(kRaisedColor),
      {PropertyId::TextX, 100},
      Style(kCenteredLine)}},
    {Page::List,
     {Bounds(340, 130, 580, 568),
      {PropertyId::Orientation, 0},
      {PropertyId::ListStart, 10},
      {PropertyId::ListGap, 6}}},
    {Page::FloppyRow, {Style(kRowWithIcon), IconPicture(LauncherArt::Floppy)}},
    {Page::DiskRow, {Style(kRowWithIcon), IconPicture(LauncherArt::Disk)}},
    {Page::OpticalRow, {Style(kRowWithIcon), IconPicture(LauncherArt::Optical)}},
    {Page::UsbRow, {Style(kRowWithIcon), IconPicture(LauncherArt::Usb)}},
    {Page::MenuRow, {Style(kRow), {PropertyId::TextX, 16}, Style(kCenteredLine)}},
};

Page RowOfClass(BootClass boot_class) {
  switch (boot_class) {
    case BootClass::Floppy:
      return Page::FloppyRow;
    case BootClass::Optical:
      return Page::OpticalRow;
    case BootClass::Usb:
      return Page::UsbRow;
    default:
      return Page::DiskRow;
  }
}

void AddBootOrderItems(PageItem& list) {
  list.record->order = ReadBootOrder();
  for (const uint16_t number : list.record->order) {
    AppendItem(list, Item(WidgetType::Button, RowOfClass(ClassifyBootOption(number)))
                         .As(ItemType::BootOption)
                         .Value(number));
  }
}

void AddBootMenuItems(PageItem& list) {
  for (uint16_t item = 0; item < CountBootMenuItems(); ++item) {
    const auto name = GetBootMenuItemName(item, BootMenuOrder::Discovery);
    if (!name) continue;
    const auto row = Item(WidgetType::Button, Page::MenuRow).As(ItemType::BootMenuItem).Value(item);
    SetItemText(AppendItem(list, row), *name);
  }
}

void OpenWithRows(const Ref<PageItem>& page, void (*add_rows)(PageItem& list)) {
  PageItem& list = *FindItemByCode(*page, Page::List);
  UnlinkChildItems(list);
  add_rows(list);
  ApplyLayoutProperties(list, kLayout);
  list.Raise(Dirty::Rebuild);
  SwitchToPage(page);
}

}  // namespace

BootClass ClassifyBootOption(uint16_t number) {
  const BootOption* option = FindBootOption(number);
  if (!option) return BootClass::Disk;
  if (option->device_path.Leading(efi::NodeKind::CdRom)) return BootClass::Optical;
  if (const auto legacy = option->device_path.Leading(efi::NodeKind::Bbs)) {
    for (const BootClass known : {BootClass::Floppy, BootClass::Optical, BootClass::Usb}) {
      if (legacy->Field<uint16_t>(0) == static_cast<uint16_t>(known)) return known;
    }
  }
  return BootClass::Disk;
}

void BuildBootPage() {
  Pages().boot = BuildItemTree(kBootItems, kLayout);
}

void BuildBbsMenuPage() {
  Pages().bbs_menu = BuildItemTree(kBbsItems, kLayout);
  // Built before the entry, which asks for the password before any page can start a device.
  BuildBootPopupList();
}

void OpenBootPage() {
  // An order that was dragged in Iko Mode has been discarded with the rest.
  Pages().pending_boot_order.reset();
  OpenWithRows(Pages().boot, AddBootOrderItems);
}

void OpenBbsMenuPage() {
  OpenWithRows(Pages().bbs_menu, AddBootMenuItems);
}
