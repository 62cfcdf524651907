#include "frontend/online/online_dialog.h"

#include "frontend/items/item_widgets.h"
#include "frontend/items/page_template.h"
#include "frontend/items/pages.h"
#include "frontend/session/setup_run.h"
#include "frontend/update/artwork.h"
#include "frontend/update/choice_dialog.h"
#include "gfx/runtime/graphics_runtime.h"
#include "platform/base/text.h"

namespace {

constexpr size_t kAddressCount = 4;
constexpr size_t kOctetsPerAddress = sizeof(Ipv4Address);

enum class Online {
  Root = 1,
  Veil,
  Band,
  Title,
  Text,
  Rule,
  Forward,
  Leave,
  Dhcp,
  Pppoe,
  FixedIp,
  AccountLabel,
  Account,
  PasswordLabel,
  Password,
  Picture,
  FileName,
  Question,
  Started,
  // One for each address, or each octet, from these on.
  FirstAddressLabel = 100,
  FirstOctet = 200,
  FirstDot = 300,
};

struct DialogState {
  Ref<PageItem> dialog;
  void (*connect)(const LinkChoice& link) = nullptr;
  void (*download)() = nullptr;
  std::optional<Online> chosen;
  // Kept for another try.
  std::u16string account;
  std::array<Ipv4Address, kAddressCount> addresses{};
};

DialogState& State() {
  return RunState<DialogState>();
}
PageItem& Find(ItemCode code) {
  return *FindItemByCode(*State().dialog, code);
}
Online Nth(Online first, size_t index) {
  return static_cast<Online>(static_cast<size_t>(first) + index);
}

constexpr PageItemTemplate Part(WidgetType widget, Online code) {
  return Item(widget, code).In(Online::Root);
}
constexpr PageItemTemplate Label(Online code, StringId text = {}) {
  return Part(WidgetType::Label, code).Text(text);
}
constexpr PageItemTemplate Button(Online code, StringId text) {
  return Part(WidgetType::Button, code).Text(text);
}

constexpr LayoutProperty kFieldLabel[] = {Style(kDialogText), FontSize(15), Width(220)};
constexpr LayoutProperty kField[] = {Style(kDialogEntry), FontSize(15), Extent(300, 30)};

constexpr LayoutGroup kLayout[] = {
    {Online::Root, {FullScreen()}},
    {Online::Veil, {Style(kDialogVeil)}},
    {Online::Band, {Style(kDialogBand)}},
    {Online::Title, {Style(kChoiceTitle)}},
    {Online::Text, {Style(kChoiceText)}},
    {Online::Rule, {Style(kChoiceRule)}},
    {Online::Forward, {Style(kChoiceNext), X(478)}},
    {Online::Leave, {Style(kChoiceNext)}},
    {Online::Dhcp,
     {Style(kChoiceButton), Position(287, 355), FacePicture(FlashArt::Dhcp),
      FocusedFacePicture(FlashArt::DhcpActive)}},
    {Online::Pppoe,
     {Style(kChoiceButton), Position(437, 355), FacePicture(FlashArt::Pppoe),
      FocusedFacePicture(FlashArt::PppoeActive)}},
    {Online::FixedIp,
     {Style(kChoiceButton), Position(587, 355), FacePicture(FlashArt::FixedIp),
      FocusedFacePicture(FlashArt::FixedIpActive)}},
    {Online::AccountLabel, {Style(kFieldLabel), Position(276, 357), Width(160)}},
    {Online::Account, {Style(kField), Position(448, 353)}},
    {Online::PasswordLabel, {Style(kFieldLabel), Position(276, 407), Width(160)}},
    {Online::Password, {Style(kField), Position(448, 403)}},
    {Online::Picture, {Bounds(652, 384, 96, 96), FacePicture(FlashArt::Download)}},
    {Online::FileName, {Style(kChoiceText), Position(276, 312), FontSize(20)}},
    {Online::Question, {Style(kChoiceText), Position(276, 400), Width(360)}},
    {Online::Started, {Style(kChoiceText), Position(276, 480), Width(360)}},
};

void BuildOnlineDialog(StringId title, StringId text, std::span<const PageItemTemplate> own_items) {
  std::vector<PageItemTemplate> items = {
      Item(WidgetType::Popup, Online::Root).As(ItemType::QuietRoot),
      Part(WidgetType::Image, Online::Veil), Part(WidgetType::Image, Online::Band),
      Label(Online::Title, title), Label(Online::Text, text)};
  items.insert(items.end(), own_items.begin(), own_items.end());
  DestroyItemTree(State().dialog);
  State().dialog = BuildItemTree(items, kLayout);
}

// What is typed reaches a field's record only when the field is committed.
ItemRecord& Committed(Online field) {
  PageItem& item = Find(field);
  item.Widget()->OnKey(ControlAction::Select);
  return *item.record;
}

void OnOnlineBack() {
  ShowConnectionPanel(State().connect);
}

void OnAccountOk() {
  State().account = Committed(Online::Account).text.value_or(u"");
  LinkChoice link(std::in_place_type<PppoeConfig>);
  auto& account = *std::get_if<PppoeConfig>(&link);
  account.Login_Name = Narrow(State().account);
  if (const auto& password = Committed(Online::Password).text)
    account.Login_Password = Narrow(*password);
  State().connect(link);
}

void OnAddressOk() {
  auto& addresses = State().addresses;
  for (size_t index = 0; index < kAddressCount * kOctetsPerAddress; ++index) {
    addresses[index / kOctetsPerAddress][index % kOctetsPerAddress] =
        static_cast<uint8_t>(Committed(Nth(Online::FirstOctet, index)).value);
  }
  State().connect(FixedLink{addresses[0], addresses[1], addresses[2], addresses[3]});
}

void ShowAccountPanel() {
  static constexpr PageItemTemplate kItems[] = {
      Part(WidgetType::Separator, Online::Rule),
      Label(Online::AccountLabel, StringId::PppoeAccount),
      Part(WidgetType::EditBox, Online::Account).As(ItemType::TextEntry),
      Label(Online::PasswordLabel, StringId::PppoePassword),
      Part(WidgetType::EditBox, Online::Password).As(ItemType::PasswordEntry),
      Button(Online::Forward, StringId::OnlineBack).Calls(OnOnlineBack),
      Button(Online::Leave, StringId::OnlineOk).Calls(OnAccountOk),
  };
  BuildOnlineDialog(StringId::Pppoe, StringId::EnterPppoeAccount, kItems);
  for (const Online field : {Online::Account, Online::Password})
    Find(field).record->max_length = PppoeConfig::kMaxLength;
  Find(Online::Account).record->text = State().account;
  ShowPage(State().dialog);
}

// The fixed-address grid: a row an address, a box an octet, a dot before each box but the first.
constexpr int kAddressLabelX = 276;
constexpr int kFirstAddressY = 335;
constexpr int kAddressPitch = 42;
constexpr int kFirstOctetX = 514;
constexpr int kOctetPitch = 62;
constexpr int kOctetWidth = 48;
constexpr int kOctetHeight = 30;
constexpr int kLabelDrop = 4;
constexpr int kDotLead = 9;
constexpr int kDotDrop = 8;
constexpr int kDotWidth = 8;

void ShowAddressPanel() {
  constexpr StringId kNames[kAddressCount] = {StringId::IpAddress, StringId::SubnetMask,
                                              StringId::DefaultGateway, StringId::PrimaryDnsServer};
  constexpr size_t kMaskRow = 1;
  const PageItemTemplate rule = Part(WidgetType::Separator, Online::Rule);
  BuildOnlineDialog(StringId::FixedIp, StringId::EnterAddresses, {&rule, 1});
  PageItem& dialog = *State().dialog;
  const auto add = [&](const PageItemTemplate& item, const LayoutGroup& layout) {
    AppendItem(dialog, item);
    ApplyLayoutProperties(dialog, {&layout, 1});
  };

  for (size_t row = 0; row < kAddressCount; ++row) {
    const int y = kFirstAddressY + kAddressPitch * static_cast<int>(row);
    const Online label = Nth(Online::FirstAddressLabel, row);
    add(Label(label, kNames[row]),
        {label, {Style(kFieldLabel), Position(kAddressLabelX, y + kLabelDrop)}});
    for (size_t column = 0; column < kOctetsPerAddress; ++column) {
      const int x = kFirstOctetX + kOctetPitch * static_cast<int>(column);
      const Online octet = Nth(Online::FirstOctet, row * kOctetsPerAddress + column);
      const Online dot = Nth(Online::FirstDot, row * kOctetsPerAddress + column);
      const bool limited = column == 0 && row != kMaskRow;
      add(Part(WidgetType::EditBox, octet)
              .As(limited ? ItemType::FirstAddressOctet : ItemType::AddressOctet)
              .Value(State().addresses[row][column]),
          {octet,
           {Style(kField), Bounds(x, y, kOctetWidth, kOctetHeight),
            On(PropertyId::CommitOnLeave)}});
      if (column != 0)
        add(Label(dot, StringId::OctetSeparator),
            {dot, {Style(kFieldLabel), Position(x - kDotLead, y + kDotDrop), Width(kDotWidth)}});
    }
  }
  add(Button(Online::Forward, StringId::OnlineBack).Calls(OnOnlineBack),
      {Online::Forward, {Style(kChoiceNext), X(478)}});
  add(Button(Online::Leave, StringId::OnlineOk).Calls(OnAddressOk),
      {Online::Leave, {Style(kChoiceNext)}});
  ShowPage(State().dialog);
}

void OnConnectionNext() {
  const std::optional<Online> mode = std::exchange(State().chosen, std::nullopt);
  if (mode == Online::Dhcp) State().connect(DhcpLink());
  if (mode == Online::Pppoe) ShowAccountPanel();
  if (mode == Online::FixedIp) ShowAddressPanel();
}

void OnModeButton(ItemRecord& button) {
  const auto mode = static_cast<Online>(button.value);
  if (std::exchange(State().chosen, mode) == mode) OnConnectionNext();
}

void OnDownloadOk() {
  State().download();
}

}  // namespace

void ShowConnectionPanel(void (*connect)(const LinkChoice& link)) {
  static constexpr PageItemTemplate kItems[] = {
      Part(WidgetType::Separator, Online::Rule),
      Button(Online::Dhcp, StringId::Dhcp).Value(Online::Dhcp).Calls(OnModeButton),
      Button(Online::Pppoe, StringId::Pppoe).Value(Online::Pppoe).Calls(OnModeButton),
      Button(Online::FixedIp, StringId::FixedIp).Value(Online::FixedIp).Calls(OnModeButton),
      Button(Online::Forward, StringId::Next).Calls(OnConnectionNext),
      Button(Online::Leave, StringId::Cancel).Calls(CloseOnlineDialog),
  };
  State().connect = connect;
  State().chosen.reset();
  BuildOnlineDialog(StringId::NetworkConnection, StringId::SelectConnectionType, kItems);
  ShowPage(State().dialog);
}

void ShowDownloadOffer(std::u16string_view file_name, void (*download)()) {
  static constexpr PageItemTemplate kItems[] = {
      Part(WidgetType::Image, Online::Picture),
      Label(Online::FileName),
      Label(Online::Question, StringId::DownloadQuestion),
      Label(Online::Started),
      Button(Online::Forward, StringId::OnlineOk).Calls(OnDownloadOk),
      Button(Online::Leave, StringId::Cancel).Calls(CloseOnlineDialog),
  };
  State().download = download;
  BuildOnlineDialog(StringId::DownloadNote, StringId::LatestBiosFile, kItems);
  SetItemText(Find(Online::FileName), file_name);
  ShowPage(State().dialog);
}

void ShowDownloadStarted() {
  SetItemString(Find(Online::Started), StringId::DownloadingPleaseWait);
  ProcessItemUpdates(*State().dialog);
  CInputManager::GetInstance().Paint();
}

void ShowOnlineMessage(StringId title, StringId text) {
  const PageItemTemplate ok = Button(Online::Leave, StringId::OnlineOk).Calls(CloseOnlineDialog);
  BuildOnlineDialog(title, text, {&ok, 1});
  ShowPage(State().dialog);
}

void CloseOnlineDialog() {
  DestroyItemTree(State().dialog);
  ReturnToCurrentPage();
}
