#include "frontend/dialogs/screen_capture.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "frontend/dialogs/dialog_style.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/volumes.h"
#include "frontend/items/modal_dialog.h"
#include "frontend/items/page_template.h"
#include "frontend/items/pages.h"
#include "frontend/session/setup_run.h"
#include "gfx/runtime/graphics_runtime.h"
#include "platform/base/calendar.h"
#include "platform/base/format.h"
#include "platform/base/scope.h"
#include "platform/pictures/bmp_header.h"

namespace {

constexpr uint16_t kBitsPerPixel = 32;
constexpr int kYearsPerCentury = 100;

enum class Drives { Root = 1, Veil, Band, Title, Rule, List, Cancel };

constexpr PageItemTemplate kItems[] = {
    Item(WidgetType::Popup, Drives::Root).As(ItemType::DialogRoot),
    Item(WidgetType::Image, Drives::Veil).In(Drives::Root),
    Item(WidgetType::Image, Drives::Band).In(Drives::Root),
    Item(WidgetType::Label, Drives::Title).In(Drives::Root).Text(StringId::SelectUsbDrive),
    Item(WidgetType::Separator, Drives::Rule).In(Drives::Root),
    Item(WidgetType::ListBox, Drives::List).In(Drives::Root).As(ItemType::List),
    Item(WidgetType::Button, Drives::Cancel)
        .In(Drives::Root)
        .Text(StringId::Cancel)
        .Calls(DismissDialog),
};

constexpr LayoutGroup kLayout[] = {
    {Drives::Root, {FullScreen()}},
    {Drives::Veil, {Style(kDialogVeil)}},
    {Drives::Band, {Style(kDialogBand), Height(410)}},
    {Drives::Title, {Style(kDialogTitle), X(256), Width(512)}},
    {Drives::Rule, {Style(kDialogRule), Position(256, 267)}},
    {Drives::List, {Style(kDialogList), Position(256, 279)}},
    {Drives::Cancel, {Style(kDialogButton), Position(638, 594)}},
};

struct CaptureState {
  bool busy = false;
};

// The screen as a BMP file; nothing without memory.
std::optional<PoolBuffer> CaptureScreenBmp() {
  const CFrameBuffer& frame = CFrameBuffer::GetInstance();
  const BmpHeader header = BmpHeader::For(frame.Width(), frame.Height(), kBitsPerPixel);
  const ByteView pixels = ElementBytes(CScreenManager::GetInstance().ScreenPixels());
  std::optional<PoolBuffer> file = PoolBuffer::Allocate(header.file_size);
  if (!file || pixels.size() != header.image_size) return std::nullopt;

  uint8_t* out = std::ranges::copy(BytesOf(header), file->data()).out;
  const size_t row_size = pixels.size() / frame.Height();
  for (size_t row = frame.Height(); row-- > 0;) {
    out = std::ranges::copy(pixels.subspan(row * row_size, row_size), out).out;
  }
  return file;
}

std::optional<size_t> AskForDrive(const std::vector<NamedVolume>& drives) {
  Ref<PageItem> popup = BuildItemTree(kItems, kLayout);
  FindItemByCode(*popup, Drives::List)->record->options = VolumeLabels(drives);
  ShowPage(popup);
  const std::optional<size_t> row = RunListDialogLoop(drives.size());
  DestroyItemTree(popup);
  return row;
}

std::u16string CaptureName() {
  const efi::Time now = ReadClock().value_or(efi::Time{});
  return Format(u"%02d%02d%02d%02d%02d%02d.BMP", now.year % kYearsPerCentury, now.month, now.day,
                now.hour, now.minute, now.second);
}

struct SavedCapture {
  std::u16string name;  // Where it went, or empty.
  StringId failure = StringId::CaptureDriveFull;
};

// The name that the clock gives may be an earlier capture's, above all when the clock cannot be
// read, so an older file keeps its name and the new one takes a free name beside it.
SavedCapture WriteScreenBmp(const VolumeList& volumes, const NamedVolume& drive,
                            const std::optional<PoolBuffer>& picture) {
  if (!picture) return {};
  std::optional<VolumeFile> root = OpenVolumeFile(volumes, drive.name);
  if (!root) return {.failure = StringId::CaptureDriveUnsupported};
  const std::optional<std::u16string> name = root->FreeName(CaptureName());
  if (!name) return {.failure = StringId::CaptureNoFreeName};
  auto file = StagedFile::Create(std::move(*root), *name);
  if (!file) return {.failure = StringId::CaptureDriveUnsupported};
  if (IsError(std::move(*file).Commit(*picture, IfNameTaken::Refuse))) return {};
  return {.name = *name};
}

void CaptureScreen() {
  const VolumeList volumes = ScanVolumes();
  if (volumes.usb.empty()) {
    ShowMessageBoxIds(StringId::CaptureFailed, StringId::CaptureNeedsUsbDrive);
    return;
  }

  const std::optional<PoolBuffer> picture = CaptureScreenBmp();
  const std::optional<size_t> drive = AskForDrive(volumes.usb);
  if (!drive) return;
  const SavedCapture saved = WriteScreenBmp(volumes, volumes.usb[*drive], picture);
  if (saved.name.empty()) {
    ShowMessageBoxIds(StringId::CaptureFailed, saved.failure);
    return;
  }
  ShowMessageBoxIdText(StringId::CaptureSaved,
                       Format(u"%s %s%s", EngineString(StringId::CaptureSavedIn),
                              volumes.usb[*drive].name, saved.name));
}

}  // namespace

void OnF12Key() {
  bool& busy = RunState<CaptureState>().busy;
  if (busy) return;
  const ScopedValue capturing(busy, true);
  // The end of our own dialogs must not end the loop of the one that they cover.
  const ScopedValue outer_loop(CInputManager::GetInstance().modal_exit, false);

  const PagePlace before = PagePlace::Shown();
  CaptureScreen();
  before.Show();
}
