#include "engine/post/post_screen.h"

#include <numeric>

#include "engine/base/board_forms.h"
#include "engine/base/post_protocol.h"
#include "engine/boot/boot_conditions.h"
#include "engine/boot/boot_flow.h"
#include "engine/post/images.h"
#include "engine/post/logo_screen_state.h"
#include "engine/post/post_keys.h"
#include "engine/post/post_logo.h"
#include "engine/post/text_screen.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/protocols.h"
#include "platform/pictures/bmp_header.h"
#include "platform/protocols/boot_images.h"
#include "tests/engine/boot/boot_fixture.h"
#include "tests/fakes/thunk.h"

namespace {

constexpr Guid kLogo = "7BB28B99-61BB-11D5-9A5D-0090273FC14D"_guid;
constexpr Guid kSmallLogo = "63819805-67BB-46EF-AA8D-1524A19A01E4"_guid;
constexpr Guid kOverlay = "88EAB212-C64F-4DE0-B83C-0DBE614EEACC"_guid;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr size_t kBoardItemCount = board_forms::SIBoardItemControlBytes::kSize;

Bytes WhiteBmp(uint32_t width, uint32_t height) {
  const BmpHeader header = BmpHeader::For(width, height, 24);
  Bytes file = ToVector(BytesOf(header));
  file.resize(header.file_size, 0xFF);
  return file;
}

struct FakeAcpi : efi::AcpiTable {
  FakeAcpi()
      : AcpiTable{kMethod<efi::AcpiTable, &FakeAcpi::Add>,
                  kMethod<efi::AcpiTable, &FakeAcpi::Remove>} {
    Firmware().handles.Add(kGuid, static_cast<efi::AcpiTable*>(this));
  }

  Status Add(const void* table, size_t size, size_t* key) {
    const ByteView bytes(static_cast<const uint8_t*>(table), size);
    EXPECT_EQ(std::accumulate(bytes.begin(), bytes.end(), uint8_t{0}), 0);
    *key = ++last_key;
    tables[*key] = *LoadAt<efi::BootGraphicsTable>(bytes, 0);
    return Status::Success;
  }

  Status Remove(size_t key) { return tables.erase(key) ? Status::Success : Status::NotFound; }

  std::map<size_t, efi::BootGraphicsTable> tables;
  size_t last_key = 0;
};

class Post : public BootTest {
 protected:
  using Area = std::array<size_t, 4>;  // x, y, width, height

  Area AreaOf(uint32_t colour) const {
    size_t left = SIZE_MAX, top = SIZE_MAX, right = 0, bottom = 0;
    for (size_t i = 0; i < firmware.display.pixels.size(); ++i) {
      if ((firmware.display.pixels[i] & kWhite) != colour) continue;
      left = std::min(left, i % firmware.display.Width());
      right = std::max(right, i % firmware.display.Width() + 1);
      top = std::min(top, i / firmware.display.Width());
      bottom = i / firmware.display.Width() + 1;
    }
    return bottom ? Area{left, top, right - left, bottom - top} : Area{};
  }

  void Start(LogoMode mode) {
    SetEngineSetup(mode);
    InitPostScreen();
  }

  void AttachMonitor(uint32_t edid_size) {
    edid[24] = 2;  // Prefers 1920x1080.
    edid[56] = 0x80, edid[58] = 0x70, edid[59] = 0x38, edid[61] = 0x40;
    monitor = {edid_size, edid.data()};
    firmware.handles.Add(monitor, LocateHandles(efi::GraphicsOutput::kGuid).front());
  }

  FakeAcpi acpi;
  Bytes edid = Bytes(128);
  efi::EdidActive monitor{};
};

TEST_F(Post, TheLogoSitsAboveTheMiddleUntilTabBringsTheMessages) {
  firmware.firmware_volume.AddRawFile(kLogo, WhiteBmp(400, 300));
  firmware.firmware_volume.AddRawFile(kSmallLogo, WhiteBmp(100, 20));
  Start(LogoMode::Logo);
  PostScreen().PrintPostMessage(u"Memory tested");
  EXPECT_EQ(AreaOf(kWhite), (Area{312, 143, 400, 300}));
  EXPECT_EQ(AreaOf(0x989898), (Area{316, 689, 392, 19}));
  EXPECT_FALSE(firmware.text.Shows(u"Memory"));
  EXPECT_TRUE(acpi.tables.empty());

  firmware.keyboard.PushCharacter(u'\t');
  CheckPostKeys();
  EXPECT_EQ(AreaOf(kWhite), (Area{112, 89, 100, 20}));
  EXPECT_EQ(firmware.text.Row(2), u"Memory tested");
  EXPECT_EQ(PostScreen().DrawQuietBootText(u"x", 0, 0, {}, kWhite, 0), Status::Unsupported);
  EXPECT_EQ(PostScreen().LeaveQuietBoot(), Status::Unsupported);
}

TEST_F(Post, APlainLineIsDrawnOnceAndAnyOtherTextIsMeasuredFirst) {
  const auto drawings = [&](std::u16string_view text) {
    return std::ranges::count(firmware.hii.rendered, text, &FakeHii::RenderedText::text);
  };
  Start(LogoMode::Logo);
  EXPECT_EQ(AreaOf(0x989898), (Area{316, 689, 392, 19}));
  EXPECT_EQ(drawings(EngineString(StringId::EnterSetupHint)), 1);
  for (const std::u16string& text : {std::u16string(u"two\nrows"), std::u16string(200, u'w')}) {
    EXPECT_EQ(PostScreen().DrawQuietBootText(text.c_str(), 0, 0, {}, kWhite, 0), Status::Success);
    EXPECT_EQ(drawings(text), 2);
  }
}

TEST_F(Post, TheNativeLogoIsScaledAndPublishedUntilItIsErased) {
  firmware.display.OfferModes({{800, 600}, {1920, 1080}, {1280, 720}, {1024, 768}});
  AttachMonitor(128);
  firmware.firmware_volume.AddRawFile(kLogo, WhiteBmp(1000, 500));
  Start(LogoMode::NativeResolution);
  EXPECT_EQ(AreaOf(kWhite), (Area{576, 220, 768, 384}));
  ASSERT_EQ(acpi.tables.size(), 1U);
  const efi::BootGraphicsTable table = acpi.tables.begin()->second;
  EXPECT_EQ(std::tuple(table.status, table.image_x, table.image_y), std::tuple(1, 576U, 220U));
  const Bytes expected = WhiteBmp(768, 384);
  EXPECT_TRUE(
      SameBytes(expected, {reinterpret_cast<uint8_t*>(table.image_address), expected.size()}));

  EXPECT_EQ(PostScreen().LeaveQuietBoot(), Status::Success);
  ASSERT_EQ(acpi.tables.size(), 1U);
  EXPECT_EQ(acpi.tables.begin()->second.status, 0);
  RemoveBootGraphicsTable();
  EXPECT_TRUE(acpi.tables.empty());
}

TEST_F(Post, WithoutAUsableLogoThereIsAHintButNoTable) {
  for (const Bytes& logo : {Bytes{}, WhiteBmp(0, 10), Bytes{1, 2, 3}}) {
    firmware.firmware_volume.RemoveFile(kLogo);
    if (!logo.empty()) firmware.firmware_volume.AddRawFile(kLogo, logo);
    ClearGraphicsScreen();
    Start(LogoMode::NativeResolution);
    EXPECT_TRUE(acpi.tables.empty());
    EXPECT_NE(AreaOf(0x989898), Area{});
  }
  firmware.variables.Set(kBoardItemControlName, kBoardItemControlGuid, Bytes(kBoardItemCount));
  ClearBoardImageTextArea();
  EXPECT_EQ(AreaOf(0x989898), Area{});

  // The German hint is longer than the English one, and goes all the same.
  Hii().platform_language_cache = "de-DE";
  DrawPostLogo();
  EXPECT_EQ(firmware.hii.rendered.back().text,
            u"Drücken Sie ENTF oder F2, um die UEFI-BIOS-Einstellungen zu öffnen");
  EXPECT_NE(AreaOf(0x989898), Area{});
  ClearBoardImageTextArea();
  EXPECT_EQ(AreaOf(0x989898), Area{});
}

TEST_F(Post, ALargeScreenGetsThePictureInPlaceOfTheHint) {
  firmware.display.OfferModes({{3840, 200}});
  firmware.firmware_volume.AddRawFile(kOverlay, WhiteBmp(40, 10));
  Start(LogoMode::Logo);
  DrawLargeScreenOverlay();
  DrawBoardImage();
  EXPECT_EQ(AreaOf(0x989898), Area{});
  EXPECT_EQ(AreaOf(kWhite), (Area{1900, 190, 40, 10}));
  firmware.variables.Set(kBoardItemControlName, kBoardItemControlGuid, Bytes(kBoardItemCount));
  DrawBoardImage();
  EXPECT_EQ(AreaOf(kWhite), Area{});
}

TEST_F(Post, BadgesAreDrawnWhereThePlatformSays) {
  const OemBadgingProtocol badges{[](OemBadgingProtocol*, uint32_t* instance, uint32_t*,
                                     uint8_t** image, size_t* size, Placement* placement, size_t* x,
                                     size_t* y) EFIAPI {
    if ((*instance)++ > 0) return Status::NotFound;
    const Bytes file = WhiteBmp(10, 20);
    *image = static_cast<uint8_t*>(CopyToPool(file));
    *size = file.size();
    std::tie(*placement, *x, *y) = std::tuple(Placement::RightBottom, 4, 8);
    return Status::Success;
  }};
  firmware.handles.Add(badges);
  Start(LogoMode::Logo);
  EXPECT_EQ(AreaOf(kWhite), (Area{1010, 740, 10, 20}));
  EXPECT_TRUE(acpi.tables.empty());
}

TEST_F(Post, TheMonitorDecidesTheMode) {
  const auto width_chosen = [&](LogoMode mode) {
    firmware.display.OfferModes({{800, 600}, {1280, 720}, {1024, 768}});
    SetEngineSetup(mode);
    SetGopModeFromEdid();
    return firmware.display.Width();
  };
  EXPECT_EQ(width_chosen(LogoMode::Logo), 1024U);
  AttachMonitor(128);
  EXPECT_EQ(width_chosen(LogoMode::Logo), 800U);
  EXPECT_EQ(width_chosen(LogoMode::NativeResolution), 1280U);
  monitor.size = 0;
  EXPECT_EQ(width_chosen(LogoMode::NativeResolution), 1024U);
}

TEST_F(Post, AnOversizedPictureGetsALargerModeOrIsSkippedOrCut) {
  firmware.display.OfferModes({{100, 100}, {300, 100}, {200, 200}});
  LogoScreen().native_logo = false;
  EXPECT_EQ(DrawImage(WhiteBmp(200, 100), {}, ModeChange::Forbidden), Status::Success);
  EXPECT_EQ(AreaOf(kWhite), Area{});
  DrawImage(WhiteBmp(200, 100), {}, ModeChange::Allowed);
  EXPECT_EQ(firmware.display.Height(), 200U);

  ClearGraphicsScreen();
  Picture wide;
  wide.Allocate(300, 1);
  wide.Row(0)[10] = wide.Row(0)[299] = {0xFF, 0xFF, 0xFF};
  BltImageAligned(wide, {Placement::LeftTop, -10, 5});
  BltImageAligned(wide, {Placement::RightBottom, INT64_MIN, INT64_MAX});
  EXPECT_EQ(AreaOf(kWhite), (Area{0, 5, 1, 1}));
}

TEST_F(Post, APictureLeftOutIsLoggedOnceWithTheReason) {
  firmware.display.OfferModes({{100, 100}});
  LogoScreen().native_logo = false;
  const struct {
    Bytes file;
    std::string_view line;
  } cases[] = {
      {WhiteBmp(200, 100),
       "The POST screen leaves out a picture of 200 x 100 pixels: the screen has 100 x 100\n"},
      {{'B', 'M', 1, 2},
       "The POST screen leaves out a picture that it cannot decode: Unsupported\n"},
      {WhiteBmp(100, 100), ""},
  };
  for (const auto& [file, line] : cases) {
    firmware.debug_text.clear();
    DrawImage(file, {}, ModeChange::Allowed);
    EXPECT_EQ(firmware.debug_text, line);
  }
}

// Each pixel tells where it is: red is the row, green the column.
Bytes GradientBmp(uint32_t width, uint32_t height) {
  const BmpHeader header = BmpHeader::For(width, height, 32);
  Bytes file = ToVector(BytesOf(header));
  for (uint32_t row = height; row-- > 0;) {  // From the bottom up.
    for (uint32_t column = 0; column < width; ++column) {
      file.insert(file.end(), {0, static_cast<uint8_t>(column), static_cast<uint8_t>(row), 0});
    }
  }
  return file;
}

TEST_F(Post, ALargePictureIsDrawnWholeAndInOrderWhereverItIsCut) {
  // Taller than the rows that are converted at a time, and off the screen on three sides.
  constexpr uint32_t kWidth = 250;
  constexpr uint32_t kHeight = 200;
  const Bytes file = GradientBmp(kWidth, kHeight);
  const std::array<ImagePosition, 3> positions{{{Placement::LeftTop, -10, -7},
                                                {Placement::RightBottom, -30, -45},
                                                {Placement::LeftTop, 5, 3}}};
  for (const ImagePosition& position : positions) {
    ClearGraphicsScreen();
    ASSERT_EQ(DrawImage(file, position, ModeChange::Forbidden), Status::Success);
    const int64_t screen_width = firmware.display.Width();
    const int64_t screen_height = firmware.display.Height();
    const int64_t left =
        position.placement == Placement::LeftTop ? position.x : screen_width - kWidth - position.x;
    const int64_t top = position.placement == Placement::LeftTop
                            ? position.y
                            : screen_height - kHeight - position.y;
    size_t wrong = 0;
    for (int64_t y = 0; y < screen_height; ++y) {
      for (int64_t x = 0; x < screen_width; ++x) {
        const int64_t column = x - left;
        const int64_t row = y - top;
        const bool inside = column >= 0 && column < kWidth && row >= 0 && row < kHeight;
        const uint32_t expected = inside ? (row & 0xFF) << 16 | (column & 0xFF) << 8 : 0;
        wrong += firmware.display.Pixel(x, y) != expected;
      }
    }
    EXPECT_EQ(wrong, 0U) << position.x << ", " << position.y;
  }
}

TEST_F(Post, StretchingBlendsNeighbours) {
  Picture source;
  Picture target;
  source.Allocate(2, 1);
  target.Allocate(4, 2);
  source.Row(0)[1].red = 255;
  StretchBitmap(source, target);
  Bytes reds;
  for (const efi::BltPixel& pixel : target.Row(1)) reds.push_back(pixel.red);
  EXPECT_EQ(reds, (Bytes{0, 127, 255, 255}));
}

TEST_F(Post, APlatformsPictureIsShownWhereItSaysAndTheBootGoesOn) {
  static Bytes picture;
  static size_t shown;
  shown = 0;
  BootFlowImageProtocol platform{
      .OnImageShown = [](BootFlowImageProtocol*) EFIAPI { return ++shown, Status::Aborted; },
      .GetImage =
          [](BootFlowImageProtocol*, size_t* x, size_t* y, const uint8_t** image) EFIAPI {
            std::tie(*x, *y, *image) = std::tuple(30, 40, picture.data());
            return Status::Success;
          }};
  firmware.handles.Add(platform);
  Start(LogoMode::Logo);
  ClearGraphicsScreen();
  WriteBootFlowVariable(BootFlowCondition::ShowImage);

  picture = WhiteBmp(10, 20);
  EXPECT_EQ(RunBootFlowRecord(), BootFlowVerdict::Wait);
  EXPECT_EQ(AreaOf(kWhite), (Area{30, 40, 10, 20}));
  EXPECT_FALSE(Engine().setup_request.Stands());

  ClearGraphicsScreen();
  picture = Bytes(64, 0xFF);
  EXPECT_EQ(RunBootFlowRecord(), BootFlowVerdict::Wait);
  EXPECT_EQ(AreaOf(kWhite), Area{});
  EXPECT_EQ(shown, 2U);
}

// The platform answers with a status, which the boot flow reads as a hook's answer.
TEST_F(Post, APlatformsAnswerToItsPictureDecidesTheWait) {
  static Status answer;
  BootFlowImageProtocol platform{
      .OnImageShown = [](BootFlowImageProtocol*) EFIAPI { return answer; },
      .GetImage = [](BootFlowImageProtocol*, size_t*, size_t*, const uint8_t**)
                      EFIAPI { return Status::Success; }};
  firmware.handles.Add(platform);
  WriteBootFlowVariable(BootFlowCondition::ShowImage);
  const std::pair<Status, BootFlowVerdict> cases[] = {
      {Status::Success, BootFlowVerdict::Wait},
      {Status::Aborted, BootFlowVerdict::Wait},
      {Status::Unsupported, BootFlowVerdict::ForceSetup},
      {Status::NotStarted, BootFlowVerdict::SkipWait},
  };
  for (const auto& [status, verdict] : cases) {
    answer = status;
    EXPECT_EQ(RunBootFlowRecord(), verdict) << static_cast<uint64_t>(status);
  }
}

TEST_F(Post, OnlyABarStartedBeforeTheLogoIsDrawn) {
  constexpr uint32_t kGrey = 0xC0C0C0;
  EXPECT_EQ(PostScreen().StepProgressBar(), Status::Unsupported);
  EXPECT_EQ(PostScreen().StartProgressBar(10, 20, 100, 9, 0), Status::InvalidParameter);
  PostScreen().StartProgressBar(10, 20, 100, 9, 3);
  Start(LogoMode::Logo);
  EXPECT_EQ(AreaOf(kGrey), (Area{10, 20, 99, 9}));
  EXPECT_EQ(firmware.display.Pixel(10 + 32, 24), kGrey);
  EXPECT_EQ(firmware.display.Pixel(10 + 33, 24), 0U);
  PostScreen().StartProgressBar(10, 50, 100, 9, 3);
  PostScreen().StepProgressBar();
  EXPECT_EQ(AreaOf(kGrey), (Area{10, 20, 99, 9}));
}

TEST_F(Post, ASmallerConsoleKeepsTheMessagesAndClipsTheCursor) {
  firmware.text.SetMode(&firmware.text, 0);
  PostScreen().PrintPostMessage(u"one\ntwo");
  EXPECT_EQ(PostScreen().SetPostCursor(100, 0), Status::Unsupported);
  EXPECT_EQ(PostScreen().SetPostCursor(99, 2), Status::Success);
  Start(LogoMode::Text);
  EXPECT_EQ(firmware.text.Row(1), u"two");
  size_t column = 0;
  size_t row = 0;
  PostScreen().GetPostCursor(&column, &row);
  EXPECT_EQ(column, 79U);
}

TEST_F(Post, TheProtocolRefusesWhatItCannotDo) {
  PostScreenProtocol& post = PostScreen();
  EXPECT_EQ(post.PrintPostMessageEx(u"x", 0), Status::Unsupported);
  EXPECT_EQ(post.GetPostAttribute(nullptr), Status::InvalidParameter);
  EXPECT_EQ(post.GetPostCursor(nullptr, nullptr), Status::InvalidParameter);
  EXPECT_EQ(post.ShowPostMenu(nullptr, 0, 0, nullptr, 0, nullptr), Status::NotReady);
  SystemTable().console_out = nullptr;
  EXPECT_EQ(post.ShowPostInfoBox(u"", u"", 0, nullptr), Status::NotReady);
  EXPECT_EQ(post.PrintPostMessage(u"x"), Status::NotReady);
  Engine().post_messages_enabled = false;
  EXPECT_EQ(post.PrintPostMessage(u"x"), Status::Unsupported);
}

TEST_F(Post, ADelegateTakesTheBoxesAndThePasswordPrompt) {
  using Delegate = DisplayDelegateProtocol;
  static Numbers handed;
  handed.clear();
  const Delegate delegate{
      .ShowMessageBox = [](const char16_t*, const char16_t*, MessageBoxType, uint8_t*)
                            EFIAPI { return Status::DeviceError; },
      .Initialise = [](efi::Handle, void*) EFIAPI { return Status::Success; },
      .SetEngineValue =
          [](Delegate::Value value, uint8_t, void*, void*) EFIAPI {
            handed.push_back(static_cast<uint16_t>(value));
            return Status::Success;
          },
      .PromptPassword = [](Delegate::Prompt, size_t*, size_t) EFIAPI { return 1U; }};
  firmware.handles.Add(delegate);
  EXPECT_EQ(PostScreen().ShowPostMessageBox(u"", u"", {}, nullptr), Status::DeviceError);
  EXPECT_TRUE(UpperLayers().boxes.empty());
  EXPECT_EQ(handed, (Numbers{0, 3, 4, 5, 6, 7, 8, 9, 12, 13}));
  SetEngineSetup(LogoMode::Text, u"user");
  CompletePostScreen();
  EXPECT_EQ(Engine().access_level, AccessLevel::User);
}

}  // namespace
