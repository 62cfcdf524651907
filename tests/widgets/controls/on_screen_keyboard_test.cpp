/*
 * Runs the on-screen keyboard host against a fake keyboard protocol that only records what it is
 * given. The fake registers itself with the firmware handles, where the host finds it, and the
 * host hands it a graphics output and a pointer. Tests start an edit or open the keyboard by hand,
 * then check the frame on the screen, the dragging, the pointer filter and the clipping of blits.
 * The host has to be released while the fake still exists.
 */
#include "widgets/controls/on_screen_keyboard.h"

#include "tests/fakes/thunk.h"
#include "tests/widgets/controls/control_test.h"
#include "widgets/controls/edit_box.h"

namespace {

constexpr Color kFrameColor = 0xFFF08040;
constexpr Color kKeysColor = 0xFF304050;
// The same colour as above in the order of a firmware pixel: blue, green, red, reserved.
constexpr efi::BltPixel kKeysPixel{0x50, 0x40, 0x30, 0};
constexpr Rect kScreen{0, 0, 1024, 768};

class FakeOnScreenKeyboard : public OnScreenKeyboardProtocol {
 public:
  FakeOnScreenKeyboard() : OnScreenKeyboardProtocol{} {
    using Fake = FakeOnScreenKeyboard;
    // The protocol is a table of function pointers, and each entry leads to a member function of
    // this fake.
    Start = Release = kMethod<Self, &Fake::Nothing>;
    Show = kMethod<Self, &Fake::SetShown<true>>;
    Hide = kMethod<Self, &Fake::SetShown<false>>;
    SetLayout = kMethod<Self, &Fake::TakeLayout>;
    GetSize = kMethod<Self, &Fake::GiveSize>;
    SetPosition = kMethod<Self, &Fake::TakePosition>;
    GetPosition = kMethod<Self, &Fake::GivePosition>;
    SetPointer = kMethod<Self, &Fake::TakePointer>;
    SetGraphicsOutput = kMethod<Self, &Fake::TakeOutput>;
    GetPicture = kMethod<Self, &Fake::GivePicture>;
    Firmware().handles.Add<OnScreenKeyboardProtocol>(*this);
  }

  // Draws as the keyboard would, through the output the host gave it, so that output must be set
  // first. The area is in screen coordinates, and the buffer holds just the area's pixels.
  Status Blt(std::vector<efi::BltPixel>& pixels, efi::BltOperation operation, const Rect& area) {
    return output->Blt(output, pixels.data(), operation, area.left, area.top, area.left, area.top,
                       area.Width(), area.Height(), 0);
  }

  Rect bounds = Frame(200, 500, 600, 200);
  KeyboardLayout layout = KeyboardLayout::None;
  MouseDriverProtocol* pointer = nullptr;
  efi::GraphicsOutput* output = nullptr;

 private:
  Status Nothing() { return Status::Success; }
  template <bool kShown>
  Status SetShown() {
    shown = kShown;
    return Status::Success;
  }
  Status TakeLayout(KeyboardLayout given) {
    layout = given;
    return Status::Success;
  }
  Status GiveSize(uint32_t* width, uint32_t* height) {
    *width = bounds.Width();
    *height = bounds.Height();
    return Status::Success;
  }
  // The protocol passes y before x, here and when the position is read.
  Status TakePosition(uint32_t, uint32_t y, uint32_t x) {
    bounds = Frame(x, y, bounds.Width(), bounds.Height());
    return Status::Success;
  }
  Status GivePosition(uint32_t, uint32_t* y, uint32_t* x) {
    *x = bounds.left;
    *y = bounds.top;
    return Status::Success;
  }
  Status TakePointer(MouseDriverProtocol* given) {
    pointer = given;
    return Status::Success;
  }
  Status TakeOutput(efi::GraphicsOutput* given, bool) {
    output = given;
    return Status::Success;
  }
  // Fills the caller's buffer, which must have room for width times height pixels.
  Status GivePicture(efi::BltPixel** pixels) {
    std::fill_n(*pixels, bounds.Width() * bounds.Height(), kKeysPixel);
    return Status::Success;
  }
};

class KeyboardHostTest : public ControlTest {
 protected:
  KeyboardHostTest() {
    // A numeric range, so that an edit asks for the numeric layout.
    Refresh(
        *box, ValueType::Uint8, NumberValue(1),
        std::make_unique<NumericRange>(ValueType::Uint8, 0, 99, 1, DisplayFlag::UnsignedDecimal));
    Focus(*box);
  }
  // Runs before the members are destroyed, so the host lets go of the fake while it is still
  // there.
  ~KeyboardHostTest() override { ReleaseOnScreenKeyboard(); }

  // As the front end reads the pointer.
  Status ReadPointerState(PointerSample& sample) override {
    const Status status = ControlTest::ReadPointerState(sample);
    // Over the keyboard only the position is kept, so the widgets below see no buttons. A failed
    // read is passed on untouched.
    if (!IsError(status) && IsPointInKeyboard(sample.x, sample.y)) sample = {sample.x, sample.y};
    return status;
  }

  FakeOnScreenKeyboard keyboard;
  CEditBox* box = Add<CEditBox>(Frame(20, 20, 200, 30), {{PropertyId::CommitOnLeave, true}});
};

TEST_F(KeyboardHostTest, AnEditShowsItInAFrameThatCanBeDragged) {
  Click(box->GetView());
  EXPECT_EQ(keyboard.layout, KeyboardLayout::Numeric);
  // The frame adds 2 pixels at the left, right and bottom and 40 at the top, which is the part to
  // drag by: 500 - 40 = 460 and 200 + 42 = 242.
  EXPECT_EQ(BoundsOfColor(kScreen, kFrameColor), Frame(198, 460, 604, 242));
  EXPECT_EQ(BoundsOfColor(kScreen, kKeysColor), keyboard.bounds);

  Type(u"4");
  Drag({400, 600}, {450, 650});
  EXPECT_EQ(keyboard.bounds, Frame(200, 500, 600, 200)) << "the keys are no handle";
  // The pointer crosses the keyboard's old place, and the window ends up off the left edge.
  Drag({500, 470}, {250, 520});
  EXPECT_EQ(keyboard.bounds, Frame(2, 550, 600, 200));
  EXPECT_EQ(BoundsOfColor(kScreen, kKeysColor), keyboard.bounds);
  EXPECT_EQ(TakeCommits(), Numbers{});

  Type(u"2\r");
  EXPECT_EQ(TakeCommits(), Numbers{42});
  EXPECT_FALSE(keyboard.shown);
  EXPECT_EQ(CountPixels(kScreen, kFrameColor) + CountPixels(kScreen, kKeysColor), 0);
}

TEST_F(KeyboardHostTest, ItSeesThePointerOnlyOverItself) {
  Click(box->GetView());
  // The keys begin at y 500, and a pointer exactly on that line does not count as over them.
  MoveTo({300, 500});
  EXPECT_EQ(keyboard.pointer, nullptr) << "its edge is outside";
  PressAt({300, 600});
  MouseDriverProtocol* filter = keyboard.pointer;
  ASSERT_NE(filter, nullptr);
  MouseButtonCode code{};
  EXPECT_EQ(filter->GetButtons(filter, &code), Status::Success);
  EXPECT_EQ(code, MouseButtonCode::Left);

  // The button is still held, but outside the keyboard the filter has nothing to report and must
  // overwrite the old code with None.
  MoveTo({900, 600});
  EXPECT_EQ(filter->GetButtons(filter, &code), Status::NotReady);
  EXPECT_EQ(code, MouseButtonCode::None);
}

TEST_F(KeyboardHostTest, BlitsAreClippedToThePicture) {
  constexpr efi::BltPixel kRed{0, 0, 0xFF, 0};
  ASSERT_EQ(OpenOnScreenKeyboard(), Status::Success);
  std::vector<efi::BltPixel> pixels(100 * 100, kRed);
  // The keys end at 800, 700, so only the upper left 50 by 50 pixels of this area are on them.
  const Rect over_corner = Frame(750, 650, 100, 100);
  keyboard.Blt(pixels, efi::BltOperation::VideoToBuffer, over_corner);
  EXPECT_EQ(std::ranges::count(pixels, efi::BltPixel{}), 100 * 100) << "there is no picture yet";

  std::ranges::fill(pixels, kRed);
  keyboard.Blt(pixels, efi::BltOperation::BufferToVideo, over_corner);
  // Lies wholly outside the keyboard and must leave no red on the screen.
  keyboard.Blt(pixels, efi::BltOperation::BufferToVideo, Frame(0, 0, 100, 100));
  // The width of -1 turns into a huge unsigned number, which has to be refused.
  EXPECT_EQ(keyboard.Blt(pixels, efi::BltOperation::BufferToVideo, Frame(0, 0, -1, 1)),
            Status::InvalidParameter);
  Paint();
  EXPECT_EQ(BoundsOfColor(kScreen, 0xFFFF0000), Frame(750, 650, 50, 50));
  EXPECT_EQ(FrontEnd().backdrop_refreshes, 1);

  keyboard.Blt(pixels, efi::BltOperation::VideoToBuffer, over_corner);
  // The buffer was all red before the read, so this count also shows that the part outside the
  // keyboard was cleared.
  EXPECT_EQ(std::ranges::count(pixels, 0xFF, &efi::BltPixel::red), 50 * 50);
}

TEST_F(KeyboardHostTest, SwitchedOnByHandItOutlastsAnEditButNotTheRun) {
  ASSERT_EQ(ToggleOnScreenKeyboard(), Status::Success);
  Click(box->GetView());
  Type(u"\r");
  EXPECT_TRUE(IsOnScreenKeyboardShown());
  // The edit neither asks for a layout nor hides a keyboard that was already on.
  EXPECT_EQ(keyboard.layout, KeyboardLayout::None);

  ReleaseOnScreenKeyboard();
  EXPECT_FALSE(keyboard.shown);
  EXPECT_EQ(keyboard.output, nullptr);
}

}  // namespace
