#include "frontend/files/browser_page.h"

#include "engine/strings/hii_strings.h"
#include "frontend/board/board_identity.h"
#include "frontend/dialogs/dialog_style.h"
#include "frontend/forms/artwork.h"
#include "frontend/session/enter_setup.h"
#include "frontend/update/artwork.h"
#include "gfx/runtime/graphics_runtime.h"
#include "platform/base/format.h"
#include "widgets/containers/page_container.h"

namespace {

constexpr size_t kMaxPathLength = 350;
// The file list's columns: date, size (or "<DIR>") ending at the first stop, name.
constexpr int kSizeColumnEnd = 230;
constexpr int kNameColumn = 260;

constexpr PageItemTemplate Picture(Browser code, Browser parent = Browser::Root) {
  return Item(WidgetType::Image, code).In(parent);
}

constexpr PageItemTemplate Label(Browser code, StringId text = {}, Browser parent = Browser::Root) {
  return Item(WidgetType::Label, code).In(parent).Text(text);
}

constexpr PageItemTemplate kItems[] = {
    Item(WidgetType::Page, Browser::Root).As(ItemType::KeyRoot),
    Picture(Browser::Backdrop),
    Picture(Browser::MakerLogo),
    Picture(Browser::Title),
    Label(Browser::Introduction),
    Picture(Browser::Panel),
    Picture(Browser::ChipIcon),
    Label(Browser::Heading, StringId::FlashHeading),
    Label(Browser::Model),
    Label(Browser::Version),
    Label(Browser::Date),
    Picture(Browser::Rule),
    Label(Browser::Path),
    Label(Browser::DriveHeading, StringId::DriveHeading),
    Label(Browser::FolderHeading, StringId::FolderHeading),
    Picture(Browser::DriveWell),
    Picture(Browser::FileWell),
    Item(WidgetType::Page, Browser::Help).In(Browser::Root),
    Picture(Browser::HelpIcon, Browser::Help),
    Label(Browser::HelpHeading, StringId::HelpHeading, Browser::Help),
    Label(Browser::HelpText, {}, Browser::Help),
};

constexpr LayoutProperty kCaption[] = {Style(kBrowserText), TextColor(kCaptionColor)};

// Every shared item but the list of drives and the help panel, which each page places itself.
constexpr LayoutGroup kSharedLayout[] = {
    {Browser::Root, {FullScreen(), {PropertyId::NavigationMode, NavigationMode::Regions}}},
    {Browser::Backdrop, {FullScreen(), FacePicture(AdvancedArt::Backdrop)}},
    {Browser::MakerLogo, {Bounds(19, 15, 67, 14), FacePicture(AdvancedArt::MakerLogo)}},
    {Browser::Title, {Bounds(105, 14, 360, 19), FacePicture(FlashArt::Title)}},
    {Browser::Introduction, {Style(kBrowserText), Bounds(47, 64, 930, 24)}},
    {Browser::Panel, {Bounds(40, 98, 944, 379), Background(kBrowserPanelColor)}},
    {Browser::ChipIcon, {Bounds(52, 108, 17, 17), FacePicture(FlashArt::Chip)}},
    {Browser::Heading, {Style(kBrowserHeading), Bounds(76, 105, 400, 24)}},
    {Browser::Model, {Style(kBrowserText), Bounds(76, 133, 360, 24)}},
    {Browser::Version, {Style(kBrowserText), Bounds(450, 133, 290, 24)}},
    {Browser::Date, {Style(kBrowserText), Bounds(750, 133, 225, 24)}},
    {Browser::Rule, {Bounds(52, 165, 920, 1), Background(kRuleColor)}},
    {Browser::Path, {Style(kBrowserText), Bounds(52, 172, 920, 24)}},
    {Browser::DriveHeading, {Style(kCaption), Bounds(52, 201, 248, 24)}},
    {Browser::FolderHeading, {Style(kCaption), Bounds(312, 201, 660, 24)}},
    {Browser::DriveWell, {Bounds(52, 228, 248, 239), Background(kWellColor)}},
    {Browser::FileWell, {Bounds(312, 228, 660, 239), Background(kWellColor)}},
    {Browser::Files,
     {Style(kDialogList),
      Bounds(312, 228, 660, 239),
      {PropertyId::RightTabStop, kSizeColumnEnd},
      {PropertyId::LeftTabStop, kNameColumn}}},
    {Browser::HelpIcon, {Bounds(12, 10, 17, 17), FacePicture(FlashArt::Help)}},
    {Browser::HelpHeading, {Style(kBrowserHeading), Bounds(36, 7, 400, 24)}},
    {Browser::HelpText,
     {FontSize(14), TextColor(kSecondaryTextColor), Position(36, 36), Width(896),
      On(PropertyId::AutoHeight)}},
    {Browser::Exit, {Style(kDialogButton), Bounds(864, 714, 120, 35), FontSize(16)}},
};

std::u16string RowText(const FileEntry& entry) {
  const efi::Time& time = entry.modified;
  const std::u16string when =
      Format(u"%02d/%02d/%d %02d:%02d", time.month, time.day, time.year, time.hour, time.minute);
  if (entry.IsDirectory()) return Format(u"%s\t<DIR>\t%s", when, entry.name);
  return Format(u"%s\t%d\t%s", when, entry.size, entry.name);
}

}  // namespace

Ref<PageItem> BuildBrowserPage(ItemHandler on_key, StringId introduction, StringId help,
                               std::span<const PageItemTemplate> own_items,
                               LayoutPropertyList own_layout) {
  std::vector<PageItemTemplate> items(std::begin(kItems), std::end(kItems));
  items.front().handler = on_key;
  items.insert(items.end(), own_items.begin(), own_items.end());
  if (BoardHidesLogo()) items = RemoveTemplateEntries(items, {Browser::MakerLogo});

  Ref<PageItem> page = BuildItemTree(items, kSharedLayout);
  ApplyLayoutProperties(*page, own_layout);
  SetItemString(*FindItemByCode(*page, Browser::Introduction), introduction);
  SetItemString(*FindItemByCode(*page, Browser::HelpText), help);
  return page;
}

void ShowRunningFirmware(PageItem& page, std::string_view model) {
  const BoardIdentity board = BuiltInBoardIdentity();
  SetItemText(*FindItemByCode(page, Browser::Model),
              Format(u"%s %a", EngineString(StringId::FirmwareModel), model));
  SetItemText(*FindItemByCode(page, Browser::Version),
              Format(u"%s %a%a", EngineString(StringId::FirmwareVersion), board.major_version,
                     board.minor_version));
  SetItemText(*FindItemByCode(page, Browser::Date),
              Format(u"%s%a", EngineString(StringId::FirmwareDate), board.date));
}

bool TakeEscapeKey() {
  KeyRecord& key = CInputManager::GetInstance().key;
  if (key.scan_code != efi::kScanEsc) return false;
  key = {};
  return true;
}

std::optional<std::u16string> FileBrowser::Choose(size_t row) {
  if (row >= listing_.size()) return std::nullopt;
  const FileEntry& entry = listing_[row];
  if (!entry.IsDirectory()) return path_ + entry.name;
  if (entry.name == u"..") {
    const size_t parent_end = path_.rfind(u'\\', path_.size() - 2);
    if (parent_end != path_.npos) path_.resize(parent_end + 1);
  } else if (path_.size() + entry.name.size() + 1 < kMaxPathLength) {
    path_ += entry.name + u'\\';
  }
  return std::nullopt;
}

void FileBrowser::List(PageItem& page) {
  listing_ =
      ListDirectory(volumes_, path_, {filters_[0], filters_[1]}).value_or(DirectoryListing());
  SetItemText(*FindItemByCode(page, Browser::Path), EngineString(StringId::FilePath) + path_);
  PageItem* list = FindItemByCode(page, Browser::Files);
  if (!list) return;
  list->record->options.clear();
  for (const FileEntry& entry : listing_) list->record->options.push_back(RowText(entry));
  list->record->value = 0;
  list->Raise(Dirty::Rebuild);
}
