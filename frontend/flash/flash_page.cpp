#include "frontend/flash/flash_page.h"

#include "engine/strings/hii_strings.h"
#include "forms/setup_forms_bytes.h"
#include "frontend/dialogs/dialog_style.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/files/browser_page.h"
#include "frontend/flash/method_popup.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/pages.h"
#include "frontend/online/online_update.h"
#include "frontend/session/enter_setup.h"
#include "frontend/session/setup_run.h"
#include "frontend/session/setup_services.h"
#include "frontend/update/artwork.h"
#include "frontend/update/flashing.h"
#include "gfx/runtime/graphics_runtime.h"
#include "platform/base/boot_mode.h"
#include "platform/base/format.h"
#include "platform/base/variables.h"
#include "platform/protocols/engine_variables.h"
#include "widgets/controls/progress_bar.h"

namespace {

constexpr size_t kMaxImageSize = size_t{128} << 20;
using setup_forms::SetupBytes;
using setup_forms::SIBoardItemControlBytes;

enum class Flash {
  Internet = static_cast<int>(Browser::FirstOwnItem),
  InternetIcon,
  InternetRule,
  StorageIcon,
  StorageHeading,
  ImagePanel,
  ImageIcon,
  ImageHeading,
  NewModel,
  NewVersion,
  NewDate,
  Progress,
  ProgressText,
  ProgressBar,
};

struct FlashPageState {
  Ref<PageItem> page;
  PagePlace before;
  FileBrowser browser;
};

FlashPageState& State() {
  return RunState<FlashPageState>();
}

PageItem* Find(ItemCode code) {
  return FindItemByCode(*State().page, code);
}

void ShowFocusedOn(ItemCode code) {
  const PageItem* item = Find(code);
  SwitchToPage(State().page);
  if (!item) return;
  Pages().current_record = item->record;
  ReturnToCurrentPage();
}

bool Asks(StringId title, std::u16string_view text) {
  return ShowMessageBoxIdText(title, text, MessageBoxType::YesNo) == MessageBoxAnswer::First;
}

void LeaveIkoFlash() {
  if (!Asks(StringId::IkoFlash, EngineString(StringId::LeaveIkoFlash))) return;
  if (GetBootMode() == BootMode::Recovery) ResetMachineForGood();
  CloseOnlineUpdate();
  State().before.MakeCurrent();
  State().before.Show();
  DestroyItemTree(State().page);
  // The firmware started straight into this page, so there is no setup behind it.
  if (!IsSetupEntered()) RequestSetupExit();
}

// An update changes what the TPM measures, which locks a drive that is encrypted with its help.
bool TpmMayGuardADrive() {
  const Bytes stored = ReadVariableCopy(kSetupName, kSetupGuid).value_or(Bytes());
  const ByteView current =
      IsSetupEntered() ? FindVariableByName(kSetupName, kSetupGuid) : ByteView(stored);
  return LoadAt<uint8_t>(current, SetupBytes::kTpmMissing) == 0 &&
         LoadAt<uint8_t>(stored, SetupBytes::kTpmEnabled) == 1;
}

void UpdateFromFile(const std::u16string& path) {
  if (TpmMayGuardADrive() &&
      !Asks(StringId::ImportantNotice, EngineString(StringId::BackUpRecoveryKey))) {
    return;
  }
  if (!Asks(StringId::IkoFlash, EngineString(StringId::ReadThisFile))) return;

  const auto file = OpenVolumeFile(State().browser.Volumes(), path);
  if (!file) return;
  const auto image = file->ReadAll(kMaxImageSize);
  if (!image || image->empty()) {
    ShowMessageBoxIds(StringId::IkoFlash, StringId::ReadingFailed);
    return;
  }
  const auto info = PrepareFirmwareImage(*image);
  if (!info || !Asks(StringId::ReallyUpdate, DescribeFirmware(*info))) return;
  ShowFlashPath(Format(u"%s%a-ZELM-%a.CAP", State().browser.Path(), info->model, info->version));
  FlashAndReset(*image);
}

void ShowDirectoryListing() {
  State().browser.List(*State().page);
  ShowFocusedOn(Browser::Files);
}

void OnFlashPageKey() {
  if (TakeEscapeKey()) LeaveIkoFlash();
}

void OnFlashDriveSelected(ItemRecord& list, const ItemEvent& event) {
  if (event.Is(ItemEvent::Kind::Dismiss)) return OnFlashPageKey();
  const std::vector<NamedVolume>& volumes = State().browser.Volumes().all;
  if (!event.Is(ItemEvent::Kind::Activate) || event.value >= volumes.size()) return;
  list.value = event.value;
  State().browser.OpenVolume(volumes[event.value]);
  ShowDirectoryListing();
}

void OnFlashFileSelected(ItemRecord& list, const ItemEvent& event) {
  if (event.Is(ItemEvent::Kind::Dismiss)) return OnFlashPageKey();
  if (!event.Is(ItemEvent::Kind::Activate)) return;
  const auto file = State().browser.Choose(event.value);
  if (!file) return ShowDirectoryListing();
  list.value = event.value;
  Pages().current_record = &list;
  UpdateFromFile(*file);
  ShowFlashPath(State().browser.Path());
  ReturnToCurrentPage();
}

constexpr PageItemTemplate Part(WidgetType widget, Flash code, ItemCode parent = Browser::Root) {
  return Item(widget, code).In(parent);
}

constexpr PageItemTemplate kItems[] = {
    Part(WidgetType::Image, Flash::InternetIcon),
    Part(WidgetType::Button, Flash::Internet)
        .Text(StringId::InternetOffline)
        .Calls(OpenOnlineUpdate),
    Part(WidgetType::Image, Flash::InternetRule),
    Part(WidgetType::Image, Flash::StorageIcon),
    Part(WidgetType::Label, Flash::StorageHeading).Text(StringId::StorageDevices),
    BrowserList(Browser::Drives, OnFlashDriveSelected),
    BrowserList(Browser::Files, OnFlashFileSelected),
    Part(WidgetType::Page, Flash::ImagePanel),
    Part(WidgetType::Image, Flash::ImageIcon, Flash::ImagePanel),
    Part(WidgetType::Label, Flash::ImageHeading, Flash::ImagePanel).Text(StringId::FileHeading),
    Part(WidgetType::Label, Flash::NewModel, Flash::ImagePanel).Text(StringId::FirmwareModel),
    Part(WidgetType::Label, Flash::NewVersion, Flash::ImagePanel).Text(StringId::FirmwareVersion),
    Part(WidgetType::Label, Flash::NewDate, Flash::ImagePanel).Text(StringId::FirmwareDate),
    BrowserExit(LeaveIkoFlash),
};

// It covers the help panel while the flash is written.
constexpr PageItemTemplate kProgressItems[] = {
    Item(WidgetType::Page, Flash::Progress),
    Part(WidgetType::Label, Flash::ProgressText, Flash::Progress).Text(StringId::Processing),
    Part(WidgetType::ProgressBar, Flash::ProgressBar, Flash::Progress).As(ItemType::SelfUpdated),
};

// The update's panel sits between the lists and the help, and the drives make room above them for
// the way over the Internet.
constexpr LayoutGroup kLayout[] = {
    {Flash::InternetIcon, {Bounds(62, 237, 17, 17), FacePicture(FlashArt::Internet)}},
    {Flash::Internet, {Style(kBrowserText), Style(kAccentedText), Bounds(86, 233, 210, 24)}},
    {Flash::InternetRule, {Bounds(62, 263, 228, 1), Background(kRuleColor)}},
    {Flash::StorageIcon, {Bounds(62, 272, 17, 17), FacePicture(FlashArt::Storage)}},
    {Flash::StorageHeading, {Style(kBrowserText), Bounds(86, 268, 210, 24)}},
    {Browser::Drives, {Style(kDialogList), Bounds(72, 296, 228, 171)}},
    {Flash::ImagePanel, {Bounds(40, 487, 944, 88), Background(kBrowserPanelColor)}},
    {Flash::ImageIcon, {Bounds(12, 10, 17, 17), FacePicture(FlashArt::File)}},
    {Flash::ImageHeading, {Style(kBrowserHeading), Bounds(36, 7, 400, 24)}},
    {Flash::NewModel, {Style(kBrowserText), Bounds(36, 42, 360, 24)}},
    {Flash::NewVersion, {Style(kBrowserText), Bounds(410, 42, 290, 24)}},
    {Flash::NewDate, {Style(kBrowserText), Bounds(710, 42, 225, 24)}},
    {Browser::Help, {Bounds(40, 585, 944, 112), Background(kBrowserPanelColor)}},
    {Flash::Progress, {Bounds(40, 585, 944, 112), Background(kBrowserPanelColor)}},
    {Flash::ProgressText, {Style(kBrowserText), Bounds(60, 24, 824, 24)}},
    {Flash::ProgressBar, {Bounds(60, 55, 824, 20)}},
};

void BuildIkoFlashPage(bool offer_internet) {
  FlashPageState& state = State();
  const std::vector<NamedVolume>& volumes = state.browser.Volumes().all;
  std::vector<PageItemTemplate> items(std::begin(kItems), std::end(kItems));
  if (!offer_internet) {
    items =
        RemoveTemplateEntries(items, {Flash::InternetIcon, Flash::Internet, Flash::InternetRule});
  }
  if (volumes.empty()) items = RemoveTemplateEntries(items, {Browser::Drives, Browser::Files});

  DestroyItemTree(state.page);
  state.page = BuildBrowserPage(OnFlashPageKey, StringId::IkoFlashUtility, StringId::FlashKeys,
                                items, kLayout);
  if (const auto resident = FlashDriverInfo()) ShowRunningFirmware(*state.page, resident->model);
  if (!volumes.empty()) {
    Find(Browser::Drives)->record->options = VolumeLabels(volumes);
    state.browser.OpenVolume(volumes.front());
  }
  state.browser.List(*state.page);
}

}  // namespace

void EnterIkoFlash() {
  FlashPageState& state = State();
  const bool offer_internet = ReadVariableByte(kBoardItemControlName, kBoardItemControlGuid,
                                               SIBoardItemControlBytes::kInternetUpdate) == 1;
  if (!IsCurrentPage(state.page)) state.before = PagePlace::Current();
  state.browser = FileBrowser(ScanVolumes(), u".cap", u".CAP");
  BuildIkoFlashPage(offer_internet);
  ShowIkoFlashPage();

  const BootMode mode = GetBootMode();
  if (mode == BootMode::FlashUpdate) {
    FlashFromCapsule();
  } else if (offer_internet && mode != BootMode::Recovery) {
    ShowFlashMethodPopup();
  }
  WriteVariable(kEnterIkoUpdateName, kEnterIkoUpdateGuid, efi::kVariableNvBs, BytesOf(uint8_t{0}));
}

void ShowIkoFlashPage() {
  ShowFocusedOn(Browser::Drives);
}

void ShowNewBiosInfo(const FirmwareInfo& info) {
  const auto show = [](Flash label, StringId caption, const std::string& value) {
    SetItemText(*Find(label), Format(u"%s%a", EngineString(caption), value));
  };
  show(Flash::NewModel, StringId::FirmwareModel, info.model);
  show(Flash::NewVersion, StringId::FirmwareVersion, info.version);
  show(Flash::NewDate, StringId::FirmwareDate, info.date);
  ProcessItemUpdates(*State().page);
}

void ShowFlashPath(std::u16string_view path) {
  SetItemText(*Find(Browser::Path), Format(u"%s%s", EngineString(StringId::FilePath), path));
}

void ShowInternetState(std::u16string_view state) {
  if (PageItem* button = Find(Flash::Internet)) SetItemText(*button, state);
}

void ShowFlashProgressPage() {
  CreateItemWidgets(AppendChildItem(*State().page, BuildItemTree(kProgressItems, kLayout)));
  ReturnToCurrentPage();
  ShowFlashProgress(0, 1);
}

void ShowFlashProgress(uint32_t done, uint32_t total) {
  if (auto* bar = Find(Flash::ProgressBar)->WidgetAs<CProgressBar>()) {
    bar->SetValue(NumberValue(done), total);
  }
  Graphics().input.Paint();
}

void EndFlashProgress() {
  UnlinkChildItem(*State().page, *Find(Flash::Progress));
  State().page->View()->Invalidate();
}
