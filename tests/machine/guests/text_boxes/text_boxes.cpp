// Calls the box and menu operations of the POST-screen protocol, one after the other, as another
// driver would, and logs what they return.

#include <array>
#include <vector>

#include "platform/base/debug.h"
#include "platform/base/events.h"
#include "platform/base/protocols.h"
#include "platform/protocols/post_screen.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/console.h"
#include "platform/uefi/hii.h"
#include "text_boxes_strings.h"

namespace {

constexpr uint8_t kUnwritten = 0xEE;

// Option labels are strings of the setup driver: "Yes", "No" and "Cancel".
constexpr std::array<uint16_t, 3> kOptions{58, 59, 57};

void ShowMessageBoxes(PostScreenProtocol& post) {
  for (int round = 0; round < 3; ++round) {
    uint8_t selection = kUnwritten;
    post.ShowPostMessageBox(u"Test", u"Continue?", MessageBoxType::YesNo, &selection);
    DebugPrint("boxes: message %d: %d\n", round, selection);
  }

  uint8_t selection = kUnwritten;
  post.ShowPostMessageBoxEx(u"Test", u"Which one?", nullptr, MessageBoxStyle::Critical,
                            MessageBoxType::Options, kOptions.data(), kOptions.size(), nullptr, 0,
                            &selection, nullptr);
  DebugPrint("boxes: option %d\n", selection);

  constexpr std::array<HotKeyRecord, 2> kHotKeys{{{efi::kScanUp}, {efi::kScanF1}}};
  HotKeyRecord pressed;
  selection = kUnwritten;
  post.ShowPostMessageBoxEx(u"Test", u"Hot keys", u"Up or F1", MessageBoxStyle::Normal,
                            MessageBoxType::NoButtons, nullptr, 0, kHotKeys.data(), kHotKeys.size(),
                            &selection, &pressed);
  DebugPrint("boxes: hot key %x, selection %x\n", pressed.scan_code, selection);
}

// Each percentage stays until a key comes back from an update.
void ShowProgress(PostScreenProtocol& post) {
  void* box = nullptr;
  post.ShowPostProgressBox(ProgressBoxOperation::Open, u"Test", u"Twenty-two columns....", nullptr,
                           0, &box, nullptr);
  for (const uint64_t percent : {0, 57, 150}) {
    HotKeyRecord pressed;
    while (pressed.character == 0) {
      post.ShowPostProgressBox(ProgressBoxOperation::Update, nullptr, nullptr, nullptr, percent,
                               &box, &pressed);
    }
    DebugPrint("boxes: progress key %c\n", pressed.character);
  }
  post.ShowPostProgressBox(ProgressBoxOperation::Close, nullptr, nullptr, nullptr, 0, &box,
                           nullptr);
}

void ShowInputBoxes(PostScreenProtocol& post, efi::HiiHandle package) {
  std::array<char16_t, 5> number{};
  std::array<char16_t, 9> secret{};
  std::array<InputField, 2> fields{{
      {Token(StringId::Number), 4, InputField::CharacterClass::Digits, 0, number.data()},
      {Token(StringId::Secret), 8, InputField::CharacterClass::Any, 1, secret.data()},
  }};
  for (int round = 0; round < 2; ++round) {
    const Status status = post.ShowPostTextBox(package, Token(StringId::Title), fields.data(),
                                               fields.size(), nullptr);
    DebugPrint("boxes: input %r [%s] [%s]\n", status, number.data(), secret.data());
  }
}

void ShowMenu(PostScreenProtocol& post, efi::HiiHandle package, std::vector<MenuItem> items) {
  uint16_t selection = 0;
  DebugPrint("boxes: menu of %d\n", items.size());
  const Status status = post.ShowPostMenu(package, Token(StringId::Title), Token(StringId::Legend),
                                          items.data(), items.size(), &selection);
  DebugPrint("boxes: menu %r, selection %d, last kind %d\n", status, selection, items.back().kind);
}

void ShowMenus(PostScreenProtocol& post, efi::HiiHandle package) {
  for (int round = 0; round < 3; ++round) {
    ShowMenu(post, package,
             {{.token = Token(StringId::A)},
              {.token = MenuItem::kSeparatorToken},
              {.token = Token(StringId::B), .kind = MenuItem::Kind::Disabled},
              {.token = Token(StringId::C)},
              {.token = MenuItem::kHiddenToken}});
  }
  ShowMenu(post, package, std::vector<MenuItem>(30, {.token = Token(StringId::A)}));
}

}  // namespace

Status ImageMain(efi::Handle image) {
  auto& post = *LocateProtocol<PostScreenProtocol>();
  auto* database = LocateProtocol<efi::HiiDatabase>();
  efi::HiiHandle package = nullptr;
  database->NewPackageList(database, HandleProtocol<efi::HiiPackageListHeader>(image), nullptr,
                           &package);

  ShowInputBoxes(post, package);
  ShowMenus(post, package);
  ShowMessageBoxes(post);
  ShowProgress(post);

  efi::Event timer = nullptr;
  DebugPrint("boxes: information %r\n", post.ShowPostInfoBox(u"Test", u"All done", 1, &timer));
  for (;;) BootServices().Stall(1'000'000);
}
