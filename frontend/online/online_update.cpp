#include "frontend/online/online_update.h"

#include "engine/strings/hii_strings.h"
#include "frontend/board/board_identity.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/progress_dialog.h"
#include "frontend/online/network_stack.h"
#include "frontend/online/online_dialog.h"
#include "frontend/session/setup_run.h"
#include "frontend/update/flash_screen.h"
#include "frontend/update/flashing.h"

#include "net/settings.h"

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/base/variables.h"
#include "platform/protocols/setup_preferences.h"

namespace {

struct OnlineState {
  bool is_private = true;  // The server and its folder are those of unreleased firmware.
  std::unique_ptr<UpdateConnection> connection;
  std::string download_path;
};

OnlineState& State() {
  return RunState<OnlineState>();
}

std::string_view Host() {
  return State().is_private ? kUpdateServer.private_host : kUpdateServer.public_host;
}

void DisconnectUpdateServer() {
  CloseOnlineUpdate();
  ShowInternetState(EngineString(StringId::InternetOffline));
  ShowOnlineMessage(StringId::ServerFileNotFound, StringId::ServerConnectionFailed);
}

// The box is drawn between two pieces of the download, and only for a new percentage. Without a
// total it says how much has come, and is drawn again for each further step of that.
Status DownloadWithProgress(UnzippedFile& image) {
  constexpr size_t kKilobyte = 1024;
  constexpr size_t kReceivedStep = 64 * kKilobyte;
  const std::u16string title = EngineString(StringId::DownloadTitle);
  const std::u16string text = EngineString(StringId::DownloadingFile);
  void* box = nullptr;
  const auto show = [&](ProgressBoxOperation operation, const std::u16string& line,
                        uint64_t percent) {
    ShowProgress(operation, title.c_str(), line.c_str(), nullptr, percent, &box, nullptr);
  };

  const NetDownloadProtocol& client = State().connection->clients.download;
  HttpInstance& http = *client.Instance;
  uint64_t shown = 0;
  http.on_progress = [&] {
    const DownloadProgress progress = client.HTTP_GetProgress(http);
    const auto percent = progress.Percent();
    const uint64_t mark = percent ? *percent : progress.received / kReceivedStep;
    if (std::exchange(shown, mark) == mark) return;
    // At this level the box takes no keys or clicks.
    const RaisedTpl draw_only(efi::Tpl::Callback);
    if (percent) return show(ProgressBoxOperation::Update, text, *percent);
    // As when it opened: no percentage, and an empty bar.
    show(ProgressBoxOperation::Open, Format(u"%s %d KB", text, progress.received / kKilobyte), 0);
  };
  show(ProgressBoxOperation::Open, text, 0);
  const Status status = client.Download_File(http, Host(), State().download_path, image);
  show(ProgressBoxOperation::Close, text, 0);
  http.on_progress = nullptr;
  return status;
}

// The drives get their copy only once the image has passed the check that flashing makes.
void DownloadAndFlash() {
  ShowDownloadStarted();
  UnzippedFile download;
  if (IsError(DownloadWithProgress(download))) return DisconnectUpdateServer();
  CloseOnlineDialog();
  const ByteView image = download.contents;
  const auto info = PrepareFirmwareImage(image);
  if (!info) return;
  State().connection->clients.download.CopyFileToUSB(download);
  const std::u16string text =
      Format(u"%s\n%s", EngineString(StringId::DownloadSucceeded), DescribeFirmware(*info));
  if (ShowMessageBoxIdText(StringId::ReallyUpdate, text, MessageBoxType::YesNo) ==
      MessageBoxAnswer::First)
    FlashAndReset(image);
}

void CheckOnlineVersion() {
  const std::string index =
      Format("/pub/ZELM/mb/idx%a%a.idx", State().is_private ? "/AM4/private/" : "/Z2/",
             kUpdateServer.model_path);
  const NetHttpProtocol& client = State().connection->clients.http;
  IdexData newest;
  if (IsError(client.GET_Idx(*client.Instance, Host(), index, newest)))
    return DisconnectUpdateServer();
  ShowInternetState(EngineString(StringId::InternetOnline));

  const BoardIdentity board = BuiltInBoardIdentity();
  if (LeadingNumber(Format("%a%a", board.major_version, board.minor_version)) >= newest.Version) {
    return ShowOnlineMessage(StringId::UpToDateTitle, StringId::UpToDate);
  }
  const auto path = DownloadPath(newest);
  if (!path) return DisconnectUpdateServer();
  State().download_path = *path;
  ShowDownloadOffer(Widen(newest.Name), DownloadAndFlash);
}

void ConnectUpdateServer(const LinkChoice& link) {
  State().connection = UpdateConnection::Open(link, Host());
  if (!State().connection)
    return ShowOnlineMessage(StringId::ConnectionFailed, StringId::CheckNetwork);
  CheckOnlineVersion();
}

}  // namespace

void OpenOnlineUpdate() {
  if (!EnsureNetworkStack()) return;
  State().is_private = ReadVariableByte(u"FTMActiveFlag", kSetupPreferencesGuid).value_or(1) == 1;
  if (State().connection) return CheckOnlineVersion();
  ShowConnectionPanel(ConnectUpdateServer);
}

void CloseOnlineUpdate() {
  State().connection.reset();
}
