#include "frontend/profiles/profile_popup.h"

#include "engine/base/hooks.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/value_checks.h"
#include "frontend/board/board_identity.h"
#include "frontend/board/fan_choices.h"
#include "frontend/dialogs/dialog_style.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/text_input_dialog.h"
#include "frontend/files/browser_page.h"
#include "frontend/items/modal_dialog.h"
#include "frontend/items/pages.h"
#include "frontend/profiles/settings_export.h"
#include "frontend/session/setup_run.h"
#include "gfx/runtime/graphics_runtime.h"
#include "platform/base/debug.h"
#include "platform/base/format.h"

namespace {

constexpr size_t kMaxNameLength = 20;
constexpr size_t kMaxProfileSize = size_t{4} << 20;

struct ProfileState {
  Ref<PageItem> page;
  FileBrowser browser;
  ProfileRoutine routine = nullptr;
  bool open = false;
};

ProfileState& State() {
  return RunState<ProfileState>();
}

void Tell(StringId text) {
  ShowMessageBoxIds(StringId::UserProfile, text);
}

void Close() {
  State().open = false;
  EndModalLoop();
}

void ListProfileFiles() {
  State().browser.List(*State().page);
  Pages().current_record = FindItemByCode(*State().page, Browser::Files)->record;
  ReturnToCurrentPage();
}

void LeaveProfile() {
  const auto answer =
      ShowMessageBoxIdText(StringId::LeaveProfileQuestion, u"", MessageBoxType::YesNo);
  if (answer == MessageBoxAnswer::First) Close();
}

StringId LoadResultText(ProfileResult result) {
  switch (result) {
    case ProfileResult::Success:
      return StringId::ProfileLoaded;
    case ProfileResult::Damaged:
      return StringId::ProfileDamaged;
    case ProfileResult::OtherPlatform:
      return StringId::ProfileOtherPlatform;
    case ProfileResult::OtherProcessorFamily:
      return StringId::ProfileOtherProcessor;
    case ProfileResult::OtherVersion:
      return StringId::ProfileOtherVersion;
    default:
      return StringId::ProfileUnknownError;
  }
}

// A profile brings the questions' values, and the fan page's own choices, only as far as the user
// could change them, each by its rule and at this session's access level. Anything else refuses the
// whole file, and nothing of a refused or failed load stays in the values. What the firmware keeps
// itself beside them stays as it is, and is worked out again from the settings where it follows
// from them.
StringId LoadProfile(PoolBuffer& profile) {
  const ValueCache before = Values().current;
  uint64_t size = profile.size();
  void* data = profile.data();
  const auto result = static_cast<ProfileResult>(State().routine(ProfileMode::Load, &size, &data));
  if (result != ProfileResult::Success) {
    PutBackValues(before);
    return LoadResultText(result);
  }
  std::vector<ValueRule> rules = CollectValueRules();
  AddFanPageRules(rules);
  KeepUnheldValues(rules, before, Values().current);
  const auto refused = FindRefusedValue(rules, before, Values().current);
  if (!refused) {
    // What follows the values follows a loaded profile too: the fans run its curves at once.
    DispatchHook(Hooks().after_import_values);
    return StringId::ProfileLoaded;
  }
  DebugPrint("profile: refused for the value at %d of variable %d\n", refused->offset,
             refused->variable_index);
  PutBackValues(before);
  return refused->only_administrator ? StringId::ProfileNeedsAdministrator
                                     : StringId::ProfileDamaged;
}

void LoadProfileFile(const std::u16string& path) {
  const auto answer = ShowMessageBoxIds(StringId::UserProfile, StringId::LoadProfileQuestion,
                                        MessageBoxType::YesNo);
  if (answer != MessageBoxAnswer::First) return;
  const auto file = OpenVolumeFile(State().browser.Volumes(), path);
  if (!file) return Close();
  auto profile = file->ReadAll(kMaxProfileSize);
  if (!profile || profile->empty()) return Tell(StringId::ProfileReadFailed);
  Tell(LoadProfile(*profile));
}

Bytes ProduceProfile() {
  uint64_t size = 0;
  void* data = nullptr;
  State().routine(ProfileMode::Produce, &size, &data);
  return ToVector(PoolBuffer(data, size));
}

// What a save writes, and whether having nothing to write means that making it failed.
struct SaveKind {
  StringId question;
  std::u16string_view ending;
  Bytes (*make_contents)();
  bool nothing_is_a_failure;
};

constexpr SaveKind kProfileSave{StringId::SaveProfileQuestion, u".CMO", ProduceProfile, true};
// A model without a question to export leaves nothing to write, which is no failure.
constexpr SaveKind kSettingsExport{StringId::ExportSettingsQuestion, u"_setting.txt",
                                   ExportSettingsText, false};

// The contents are made before the file is touched, and are written whole beside an older file of
// that name before they take its place, so that a failure leaves the older file whole.
void SaveAs(const SaveKind& kind) {
  const auto name = AskForText(EngineString(StringId::UserProfile), EngineString(kind.question),
                               u"", kMaxNameLength);
  if (!name || name->empty()) return;
  const Bytes contents = kind.make_contents();
  if (contents.empty() && !kind.nothing_is_a_failure) return;
  if (contents.empty() || name->find_first_of(u"\\/") != name->npos) {
    return Tell(StringId::ProfileSaveFailed);
  }

  const std::u16string file_name = Format(u"%s%s", *name, kind.ending);
  auto directory = OpenVolumeFile(State().browser.Volumes(), State().browser.Path());
  auto file = directory ? StagedFile::Create(std::move(*directory), file_name) : std::nullopt;
  if (!file) {
    Tell(StringId::CaptureDriveUnsupported);
    return Close();
  }
  // The user typed the name, so an older file of that name is replaced.
  const Status status = std::move(*file).Commit(contents, IfNameTaken::Replace);
  if (status == Status::VolumeFull) return Tell(StringId::CaptureDriveFull);
  if (IsError(status)) return Tell(StringId::ProfileSaveFailed);
  ShowMessageBoxIdText(StringId::ProfileSaved,
                       Format(EngineString(StringId::ProfileSavedAs),
                              Format(u"%s%s", State().browser.Path(), file_name)));
}

void OnProfilePopupKey() {
  if (TakeEscapeKey()) return LeaveProfile();
  const KeyRecord key = CInputManager::GetInstance().key;
  if (key.scan_code != efi::kScanF2) return;
  CInputManager::GetInstance().key = {};
  SaveAs(key.shift_state & efi::kAnyControl ? kSettingsExport : kProfileSave);
  ListProfileFiles();
}

void OnProfileDriveSelected(ItemRecord& list, const ItemEvent& event) {
  if (event.Is(ItemEvent::Kind::Dismiss)) return OnProfilePopupKey();
  const std::vector<NamedVolume>& drives = State().browser.Volumes().usb;
  if (!event.Is(ItemEvent::Kind::Activate) || event.value >= drives.size()) return;
  list.value = event.value;
  State().browser.OpenVolume(drives[event.value]);
  ListProfileFiles();
}

void OnProfileFileSelected(ItemRecord&, const ItemEvent& event) {
  if (event.Is(ItemEvent::Kind::Dismiss)) return OnProfilePopupKey();
  if (!event.Is(ItemEvent::Kind::Activate)) return;
  if (const auto file = State().browser.Choose(event.value)) LoadProfileFile(*file);
  ListProfileFiles();
}

constexpr PageItemTemplate kItems[] = {
    BrowserList(Browser::Drives, OnProfileDriveSelected),
    BrowserList(Browser::Files, OnProfileFileSelected),
    BrowserExit(LeaveProfile),
};

// The drives fill their well, and the help follows the lists straight away.
constexpr LayoutGroup kLayout[] = {
    {Browser::Drives, {Style(kDialogList), Bounds(52, 228, 248, 239)}},
    {Browser::Help, {Bounds(40, 487, 944, 112), Background(kBrowserPanelColor)}},
};

void InitProfilePopup() {
  ProfileState& state = State();
  const std::vector<NamedVolume>& drives = state.browser.Volumes().usb;
  state.page = BuildBrowserPage(OnProfilePopupKey, StringId::ProfileIntroduction,
                                StringId::ProfileKeys, kItems, kLayout);
  ShowRunningFirmware(*state.page, BuiltInBoardIdentity().model);
  FindItemByCode(*state.page, Browser::Drives)->record->options = VolumeLabels(drives);
  state.browser.OpenVolume(drives.front());
  SwitchToPage(state.page);
  ListProfileFiles();
}

}  // namespace

Status RunProfileScreen(ProfileRoutine routine) {
  ProfileState& state = State();
  if (state.page) return Status::AlreadyStarted;
  VolumeList volumes = ScanVolumes();
  if (volumes.usb.empty()) {
    ShowMessageBoxIds(StringId::ProfileLaunchFailed, StringId::ProfileNeedsUsbDrive);
    return Status::LoadError;
  }

  const PagePlace before = PagePlace::Current();
  state = {nullptr, FileBrowser(std::move(volumes), u".cmo", u".CMO"), routine, true};
  InitProfilePopup();
  // The end of every dialog on this screen also ends this loop's current run.
  CInputManager& input = CInputManager::GetInstance();
  while (state.open && !input.exit) input.RunModalLoop();
  DestroyItemTree(state.page);
  before.MakeCurrent();
  InvalidateFrontEndPages();
  before.Show();
  return Status::Success;
}
