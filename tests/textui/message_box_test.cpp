#include <algorithm>

#include "engine/base/post_protocol.h"
#include "engine/post/display_services.h"
#include "engine/post/repaint_request.h"
#include "engine/post/text_drawing.h"
#include "platform/base/events.h"
#include "platform/base/protocols.h"
#include "tests/textui/text_screen_test.h"
#include "textui/objects/action_source.h"

namespace {

using MessageBoxTest = TextScreenTest;

constexpr uint8_t kUnwritten = 0xEE;

uint8_t Ask(const char16_t* title, const char16_t* message, uint8_t type) {
  uint8_t selection = kUnwritten;
  EXPECT_EQ(PostScreen().ShowPostMessageBox(title, message, MessageBoxType{type}, &selection),
            Status::Success);
  return selection;
}

Status AskWithOptions(uint8_t type, const std::vector<uint16_t>& options, uint8_t* selection) {
  return ShowTextMessageBoxEx(u"Test", u"Hi", nullptr, MessageBoxStyle::Normal,
                              MessageBoxType{type}, options.data(), options.size(), nullptr, 0,
                              selection, nullptr);
}

TEST_F(MessageBoxTest, KeysChooseAnAnswer) {
  struct Case {
    uint8_t type;
    std::vector<Key> keys;
    uint8_t answer;
  };
  const Case cases[] = {
      {0x03, {kEnter}, 0},
      {0x03, {kRight, kRight, kEnter}, 1},
      {0x02, {kRight, kLeft, kEnter}, 0},
      {0x01, {kRight, kEnter}, 0},
      {0x01, {kEsc}, 1},
      {0x00, {kEnter, kEsc}, 1},  // Without buttons, only Esc ends it...
      {0x10, {kEnter}, 0},        // ...unless the type names an alignment.
  };
  const size_t open_events = firmware.events.OpenCount();
  for (const Case& c : cases) {
    Queue(c.keys);
    EXPECT_EQ(Ask(u"Test", u"Continue?", c.type), c.answer) << int{c.type};
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_EQ(firmware.events.OpenCount(), open_events);
  EXPECT_EQ(CurrentActionSource(), nullptr);
}

TEST_F(MessageBoxTest, AStuckKeyboardStillEndsTheBox) {
  firmware.keyboard.PushKey(efi::kScanNone);  // Only so that the keyboard's event signals.
  firmware.keyboard.key_code.ReadKey = [](KeyCodeInputProtocol*, KeyRecord* key) EFIAPI {
    *key = {.character = u'\r'};
    return Status::Success;
  };
  EXPECT_EQ(Ask(u"Test", u"Continue?", 3), 0);
}

// Firmware without the key-code protocol still has its plain keyboard.
TEST_F(MessageBoxTest, ThePlainKeyboardAnswersWithoutTheKeyCodeProtocol) {
  UninstallProtocol(SystemTable().console_in_handle, firmware.keyboard.key_code);
  Queue({kRight, kEnter});
  EXPECT_EQ(Ask(u"Test", u"Continue?", 3), 1);
  EXPECT_TRUE(script.Finished());
}

TEST_F(MessageBoxTest, IsWholeEachTimeThatItsScreenIsClearedOrPutBack) {
  Engine().graphics_output = LocateProtocol<efi::GraphicsOutput>();
  for (const PostStatus status : {PostStatus::TextScreen, PostStatus::Booting}) {
    Engine().post_status.Enter(status);
    for (int round = 0; round < 2; ++round) {
      script.Then([&] {
        EXPECT_EQ(screen.TextAt(43, 12, 13), u"┌── Test ───┐");
        EXPECT_EQ(screen.TextAt(43, 17, 13), u"│ Yes No    │");
        EXPECT_EQ(screen.At(45, 17).attribute, 0x0F);
        EXPECT_EQ(screen.At(49, 17).attribute, 0x1F);
      });
      Queue({kEnter});
      Ask(u"Test", u"Continue?", 3);
      EXPECT_EQ(screen.Shows(u"Continue?"), status == PostStatus::Booting);
    }
  }
}

TEST_F(MessageBoxTest, HugeTextsStayOnTheScreenWithTheButtonsVisible) {
  std::u16string message;
  for (int line = 0; line < 200; ++line) message += u"A line of the message\r\n";
  const std::u16string title(300, u'T');

  script.Then([&] {
    EXPECT_EQ(screen.Row(0), u"");
    EXPECT_EQ(screen.At(27, 1).character, u'┌');
    EXPECT_EQ(screen.At(71, 1).character, u'┐');
    EXPECT_EQ(screen.At(27, 27).character, u'├');
    EXPECT_EQ(screen.TextAt(40, 28, 3), u"Yes");
    EXPECT_EQ(screen.At(71, 29).character, u'┘');
    EXPECT_EQ(screen.Row(30), u"");
  });
  Queue({kEnter});
  Ask(title.c_str(), message.c_str(), 3);
}

TEST_F(MessageBoxTest, NullTextsShowAsEmpty) {
  Engine().post_status.Enter(PostStatus::InSetup);
  Queue({kEnter});
  Ask(u"First", u"Earlier text", 1);

  script.Then([&] {
    EXPECT_TRUE(screen.Shows(u"Ok"));
    EXPECT_FALSE(screen.Shows(u"First") || screen.Shows(u"Earlier"));
  });
  Queue({kEnter});
  Ask(nullptr, nullptr, 1);
}

TEST_F(MessageBoxTest, BadOptionsAreRefusedBeforeAnythingIsDrawn) {
  const uint16_t yes = Token(StringId::Yes);
  for (const uint8_t type : {0x04, 0x14}) {
    EXPECT_EQ(ShowTextMessageBox(u"Test", u"Hi", MessageBoxType{type}, nullptr),
              Status::InvalidParameter);
    EXPECT_EQ(AskWithOptions(type, {}, nullptr), Status::InvalidParameter);
    EXPECT_EQ(AskWithOptions(type, std::vector(5, yes), nullptr), Status::Unsupported);
  }
  EXPECT_EQ(screen.printed, u"");
}

TEST_F(MessageBoxTest, ANarrowBoxGrowsUntilItsOptionsCanBeRead) {
  script.Then([&] {
    EXPECT_TRUE(screen.Shows(u"Yes ") && screen.Shows(u" No "));
    EXPECT_TRUE(screen.Shows(u" Cancel"));
  });
  Queue({kRight, kRight, kRight, kEnter});
  uint8_t selection = kUnwritten;
  AskWithOptions(4, {Token(StringId::Yes), Token(StringId::No), Token(StringId::Cancel)},
                 &selection);
  EXPECT_EQ(selection, 2);
}

TEST_F(MessageBoxTest, OnlyAKeyMatchesAHotKey) {
  // A tick's count of 1 is also the scan code of Up.
  const HotKeyRecord hot_keys[] = {{efi::kScanUp}, {efi::kScanF1}};
  script.Wait(Seconds(1));
  Queue({u'x', efi::kScanF1});

  uint8_t selection = kUnwritten;
  HotKeyRecord pressed;
  ShowTextMessageBoxEx(u"Test", u"Hi", nullptr, MessageBoxStyle::Normal, MessageBoxType::YesNo,
                       nullptr, 0, hot_keys, 2, &selection, &pressed);
  EXPECT_EQ(pressed.scan_code, efi::kScanF1);
  EXPECT_EQ(selection, kUnwritten);
}

TEST_F(MessageBoxTest, ABoxFromANotificationGetsItsKeyAndLeavesTheOuterOneWorking) {
  uint8_t inner = kUnwritten;
  const auto open_inner = [](efi::Event, void* answer) EFIAPI {
    EXPECT_EQ(CurrentTpl(), efi::Tpl::Callback);
    *static_cast<uint8_t*>(answer) = Ask(u"Inner", u"Other", 3);
  };
  efi::Event timer = nullptr;
  CreateTimer(timer, open_inner, &inner, efi::TimerDelay::Relative, Milliseconds(200));

  script.Until([&] { return screen.Shows(u"Other"); });
  Queue({kRight, kEnter});
  script.Until([&] { return inner != kUnwritten; }).Wait(Milliseconds(100));
  script.Then([&] { EXPECT_TRUE(screen.Shows(u"Outer") && screen.Shows(u"The outer question")); });
  Queue({kEnter});

  EXPECT_EQ(Ask(u"Outer", u"The outer question", 3), 0);
  EXPECT_EQ(inner, 1);
  CloseEventAndClear(timer);
}

TEST_F(MessageBoxTest, TheFirstTimerBringsBackWhatWasBehindTwoInformationBoxes) {
  Engine().post_status.Enter(PostStatus::InSetup);
  DrawString(40, 15, u"The text behind them", kGreyOnBlack);
  RepaintRequest::Take();

  efi::Event first = nullptr;
  efi::Event second = nullptr;
  EXPECT_EQ(ShowTextInfoBox(u"One", u"A rather wide first message", 1, &first), Status::Success);
  EXPECT_EQ(ShowTextInfoBox(u"Two", u"Second", 5, &second), Status::Success);
  EXPECT_TRUE(screen.Shows(u"Second"));
  EXPECT_FALSE(screen.Shows(u"rather"));
  EXPECT_FALSE(RepaintRequest::Take());

  firmware.events.Advance(Seconds(1));
  EXPECT_TRUE(screen.Shows(u"The text behind them"));
  EXPECT_FALSE(screen.Shows(u"Two"));
  EXPECT_TRUE(RepaintRequest::Take());

  firmware.events.Advance(Seconds(5));
  EXPECT_EQ(firmware.events.ArmedTimerCount(), 0u);
  EXPECT_EQ(ShowTextInfoBox(u"One", u"Text", 1, nullptr), Status::InvalidParameter);
}

TEST_F(MessageBoxTest, ProgressUpdatesStayInsideTheBoxAndAddNoStrings) {
  void* box = nullptr;
  HotKeyRecord pressed;
  const auto call = [&](ProgressBoxOperation operation, const char16_t* text, uint64_t percent) {
    return ShowTextProgressBox(operation, u"Test", text, nullptr, percent, &box, &pressed);
  };
  const size_t strings = firmware.hii.StringCount(Engine().engine_hii_handle);
  EXPECT_EQ(call(ProgressBoxOperation::Update, nullptr, 0), Status::Unsupported);
  ASSERT_EQ(call(ProgressBoxOperation::Open, u"Twenty-two columns....", 0), Status::Success);

  firmware.keyboard.PushCharacter(u'a');
  firmware.keyboard.PushCharacter(u'b');  // Typed ahead, and so dropped.
  call(ProgressBoxOperation::Update, std::u16string(500, u'x').c_str(), 57);
  EXPECT_EQ(pressed.character, u'a');
  EXPECT_TRUE(firmware.keyboard.Empty());
  EXPECT_EQ(screen.TextAt(37, 16, 26), u"├───────────57%──────────┤");
  EXPECT_EQ(screen.TextAt(37, 17, 26), u"│████████████            │");
  EXPECT_EQ(screen.Row(19), u"");
  EXPECT_EQ(firmware.hii.StringCount(Engine().engine_hii_handle), strings);

  call(ProgressBoxOperation::Close, nullptr, 0);
  EXPECT_EQ(call(ProgressBoxOperation::Update, nullptr, 0), Status::Unsupported);
  EXPECT_EQ(call(ProgressBoxOperation::Close, nullptr, 0), Status::Success);
}

TEST_F(MessageBoxTest, TheBarIsEmptyAtNothingAndFullFromAHundredOn) {
  void* box = nullptr;
  ASSERT_EQ(ShowTextProgressBox(ProgressBoxOperation::Open, u"Test", u"Twenty-two columns....",
                                nullptr, 0, &box, nullptr),
            Status::Success);
  const struct {
    uint64_t percent;
    std::u16string_view label;
    std::u16string_view bar;
  } cases[] = {
      {0, u"├───────────0%───────────┤", u"│                        │"},
      {100, u"├──────────100%──────────┤", u"│████████████████████████│"},
      {250, u"├──────────100%──────────┤", u"│████████████████████████│"},
  };
  for (const auto& c : cases) {
    ShowTextProgressBox(ProgressBoxOperation::Update, u"Test", nullptr, nullptr, c.percent, &box,
                        nullptr);
    EXPECT_EQ(screen.TextAt(37, 16, 26), c.label) << c.percent;
    EXPECT_EQ(screen.TextAt(37, 17, 26), c.bar) << c.percent;
  }
  ShowTextProgressBox(ProgressBoxOperation::Close, nullptr, nullptr, nullptr, 0, &box, nullptr);
}

}  // namespace
