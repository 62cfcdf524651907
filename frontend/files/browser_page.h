// What the firmware update and the profile screen have in common: a page with the running
// firmware's facts, a list of drives and a list of files.
#pragma once

#include "frontend/dialogs/volumes.h"
#include "frontend/items/page_template.h"
#include "frontend/items/palette.h"

enum class Browser {
  Root = 1,
  Backdrop,
  MakerLogo,
  Title,
  Introduction,
  Panel,
  ChipIcon,
  Heading,
  Model,
  Version,
  Date,
  Rule,
  Path,
  DriveHeading,
  FolderHeading,
  DriveWell,
  FileWell,
  Drives,
  Files,
  Help,
  HelpIcon,
  HelpHeading,
  HelpText,
  Exit,
  FirstOwnItem,  // A page numbers its own items from here.
};

inline constexpr Color kBrowserPanelColor = 0xFF121920;
inline constexpr LayoutProperty kBrowserText[] = {FontSize(14), TextColor(kWhite),
                                                  Style(kCenteredLine)};
inline constexpr LayoutProperty kBrowserHeading[] = {Style(kBrowserText), TextColor(kAccentColor)};

constexpr PageItemTemplate BrowserList(Browser code, ItemHandler handler) {
  return Item(WidgetType::ListBox, code).In(Browser::Root).As(ItemType::BrowserList).Calls(handler);
}

constexpr PageItemTemplate BrowserExit(ItemHandler handler) {
  return Item(WidgetType::Button, Browser::Exit)
      .In(Browser::Root)
      .Text(StringId::FlashExit)
      .Calls(handler);
}

// The shared items, in front of `own_items`, which hold at least the two lists and the exit button.
// Both pages share the places of the header, the running firmware's facts, the path, the two wells
// with their headings, the file list, what the help panel holds and the exit button in the bottom
// right corner. `own_layout` places the rest: the page's own items, its list of drives and its help
// panel. Each item is placed by one of the two tables, never by both.
Ref<PageItem> BuildBrowserPage(ItemHandler on_key, StringId introduction, StringId help,
                               std::span<const PageItemTemplate> own_items,
                               LayoutPropertyList own_layout);
void ShowRunningFirmware(PageItem& page, std::string_view model);

// Whether the Dismiss event came from Esc; a click beside a list sends it too. It asks only once
// for each press.
bool TakeEscapeKey();

// A walk through the directories of the volumes, shown in a page's path label and file list.
class FileBrowser {
 public:
  FileBrowser() = default;
  // Only files whose names contain one of the two filters are listed.
  FileBrowser(VolumeList volumes, std::u16string_view filter, std::u16string_view other_filter)
      : volumes_(std::move(volumes)), filters_{filter, other_filter} {}

  const VolumeList& Volumes() const { return volumes_; }
  const std::u16string& Path() const { return path_; }

  void OpenVolume(const NamedVolume& volume) { path_ = volume.name; }
  // Enters the row's directory, or returns the path of its file. A row that is gone does nothing.
  std::optional<std::u16string> Choose(size_t row);
  // Lists the current directory anew; the page shows it at its next update.
  void List(PageItem& page);

 private:
  VolumeList volumes_;
  std::u16string_view filters_[2];
  std::u16string path_;
  DirectoryListing listing_;
};
