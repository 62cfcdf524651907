/*
 * Covers the smaller widgets one by one: labels, buttons, value texts, images, switches, spinners,
 * bars, graphs, rules and dials. A test adds a widget, gives it properties and a value, moves the
 * pointer or types, and then looks at the pixels and the recorded events. Each picture id has a
 * colour of its own, so the colour in a corner or area tells which picture was drawn. Several
 * tests hold edge cases such as a zero maximum, an empty text or a missing picture.
 */
#include "tests/widgets/controls/control_test.h"
#include "widgets/controls/animated_image.h"
#include "widgets/controls/busy_spinner.h"
#include "widgets/controls/button.h"
#include "widgets/controls/combo_box.h"
#include "widgets/controls/curve_graph.h"
#include "widgets/controls/edit_box.h"
#include "widgets/controls/image_button.h"
#include "widgets/controls/label.h"
#include "widgets/controls/labeled_image.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/controls/rotary_dial.h"
#include "widgets/controls/separator.h"
#include "widgets/controls/toggle_switch.h"
#include "widgets/controls/value_text.h"

namespace {

using SimpleControlsTest = ControlTest;

// On the screen but away from the widgets, for moving the pointer off them.
constexpr Point kElsewhere{900, 700};

ItemProperty Picture(PropertyId id, uint16_t image) {
  return {id, image};
}

TEST_F(SimpleControlsTest, TextsTakeTheColourOfEachState) {
  constexpr Color kHovered = 0xFFF2B700;
  const PropertyList look{
      {PropertyId::HoveredTextColor, kHovered}, {PropertyId::TextX, 8}, {PropertyId::FontSize, 22}};
  const auto expect_text = [&](const CControl& control, Color color) {
    EXPECT_TRUE(Shows(control, color))
        << "at " << testing::PrintToString(control.GetView()->GetBounds());
  };
  int y = 0;
  // Builds one row with four widgets of the same type: plain, focused, hovered and disabled. The
  // option list matters only to the combo box, whose value 0 selects "Enabled".
  const auto add_row = [&]<typename Widget>(ValueType type, const Bytes& value) {
    y += 40;
    Widget* widgets[4];
    for (int i = 0; i < 4; ++i) {
      widgets[i] = Add<Widget>(Frame(20 + 200 * i, y, 180, 34), look);
      Refresh(*widgets[i], type, value,
              std::make_unique<OptionList>(std::vector<std::u16string>{u"Enabled"}));
    }
    widgets[1]->GetView()->Focus();
    // Hovers the view directly, without moving the pointer. The focus passes to the next row
    // later, so the colours are checked before this returns.
    widgets[2]->GetView()->OnMouseMove({});
    widgets[3]->SetState(ControlState::Disabled);
    expect_text(*widgets[0], kWhite);
    expect_text(*widgets[1], kAccent);
    expect_text(*widgets[2], kHovered);
    expect_text(*widgets[3], kDimmed);
  };
  add_row.operator()<CLabel>(ValueType::String, TextValue(u"Label"));
  add_row.operator()<CButton>(ValueType::String, TextValue(u"Button"));
  add_row.operator()<CValueText>(ValueType::String, TextValue(u"Value text"));
  add_row.operator()<CEditBox>(ValueType::String, TextValue(u"Edit box"));
  add_row.operator()<CComboBox>(ValueType::OneOf, NumberValue(0));
  SavePng("control_states");
}

TEST_F(SimpleControlsTest, ALabelFollowsItsText) {
  // The fixed height is a minimum here: one line gives 40, a longer text grows past it, and an
  // empty text shrinks the label to 0.
  auto* label = Add<CLabel>(Frame(20, 20, 120, 0),
                            {{PropertyId::AutoHeight, true}, {PropertyId::FixedHeight, 40}});
  Refresh(*label, ValueType::String, TextValue(u"One line"));
  EXPECT_EQ(label->GetView()->GetHeight(), 40);
  label->SetValue(TextValue(u"A text that needs several lines in so narrow a label"));
  EXPECT_GT(label->GetView()->GetHeight(), 60);
  Click(label->GetView());
  // A disabled label ignores the click, so only the first of the two is reported.
  label->SetState(ControlState::Disabled);
  Click(label->GetView());
  EXPECT_EQ(TakeEvents(), Events{{WidgetEvent::LabelClicked}});
  EXPECT_EQ(label->GetContent()->GetTextColor(), kDimmed);
  label->SetValue(TextValue(u""));
  EXPECT_EQ(label->GetView()->GetHeight(), 0);

  auto* indented = Add<CLabel>(Frame(20, 200, 120, 0),
                               {{PropertyId::AutoHeight, true}, {PropertyId::MarginY, 5}});
  Refresh(*indented, ValueType::String, TextValue(u"One line"));
  // The margin is added once, above the text, and not again below it.
  EXPECT_EQ(indented->GetView()->GetHeight(), 5 + indented->GetContent()->GetHeight());
}

TEST_F(SimpleControlsTest, AButtonReportsAndShowsFocusHoverAndActivation) {
  constexpr Color kPlain = 0xFF1B2630;
  constexpr Color kGreyed = 0xFF303030;
  auto* other = Add<CButton>(Frame(300, 20, 130, 35), {{PropertyId::ActivateOnFocus, true}});
  auto* button = Add<CButton>(Frame(20, 20, 130, 35), {{PropertyId::HoverEvents, true},
                                                       {PropertyId::Background, kPlain},
                                                       {PropertyId::DisabledBackground, kGreyed},
                                                       Picture(PropertyId::FocusedFaceImage, 2),
                                                       Picture(PropertyId::HoveredFaceImage, 3)});
  Refresh(*button, ValueType::String, TextValue(u"Ok"));
  Enable(*other);
  EXPECT_EQ(CornerOf(*button), kPlain);
  MoveTo({100, 40});
  EXPECT_EQ(CornerOf(*button), ColorOfImage(3));
  MoveTo(kElsewhere);
  Focus(*button);
  EXPECT_EQ(CornerOf(*button), ColorOfImage(2));
  Type(u"\r");
  // The first byte tells whether the button has the focus or not once the event is over, except
  // for PointerLeft, which carries 1 here in both cases.
  const Event left{WidgetEvent::PointerLeft, {1, 0, 0, 0}};
  EXPECT_EQ(TakeEvents(), (Events{{WidgetEvent::PointerEntered, {0, 0, 0, 0}},
                                  left,
                                  {WidgetEvent::FocusGained, {1, 0, 0, 0}},
                                  left,
                                  {WidgetEvent::Commit}}));

  // Clicking the other button gives it the focus and activates it, but must commit only once. It
  // has no hover events, so the pointer event is the first button's.
  Click(other->GetView());
  EXPECT_EQ(TakeEvents(),
            (Events{left, {WidgetEvent::FocusLost, {0, 0, 0, 0}}, {WidgetEvent::Commit}}));
  // The field alone changes nothing on the screen until the visual state is updated.
  button->greyed = true;
  button->UpdateVisualState();
  EXPECT_EQ(CornerOf(*button), kGreyed);
}

// Without the focus a click is lost unless the second property allows it.
TEST_F(SimpleControlsTest, AnUnfocusableButtonClicksOnlyWhenAskedTo) {
  auto* button = Add<CButton>(Frame(20, 20, 130, 35), {{PropertyId::Focusable, false}});
  Click(button->GetView());
  EXPECT_EQ(TakeEvents(), Events{});
  button->ApplyProperties({{PropertyId::ClickWithoutFocus, true}});
  Click(button->GetView());
  EXPECT_EQ(TakeEvents(), Events{{WidgetEvent::Commit}});
}

TEST_F(SimpleControlsTest, AButtonPlacesItsIcon) {
  const auto add = [&](int y, TitleLayout layout) {
    auto* button = Add<CButton>(Frame(20, y, 130, 30), {{PropertyId::LayoutMode, layout},
                                                        {PropertyId::TextAutoSize, true},
                                                        {PropertyId::TextWidth, 130},
                                                        {PropertyId::IconSize, 24},
                                                        Picture(PropertyId::IconImage, 1)});
    Refresh(*button, ValueType::String, TextValue(u"Hot Keys"));
    Paint();
    return button;
  };
  const auto icon_of = [](const CButton* button) {
    return BoundsOfColor(button->GetView()->GetBounds(), ColorOfImage(1));
  };

  const CButton* left = add(20, TitleLayout::IconLeft);
  const int text_width = left->TextLabel().GetView()->GetWidth();
  // The width shrinks to fit: 2 pixels, the icon's 24, a gap of 3, the text and 4 more. The text
  // thus starts at 2 + 24 + 3 = 29, and the icon is centred in the height by (30 - 24) / 2 = 3.
  EXPECT_EQ(left->GetView()->GetWidth(), 24 + 9 + text_width);
  EXPECT_EQ(icon_of(left), Frame(22, 23, 24, 24));
  EXPECT_EQ(left->TextLabel().GetView()->GetAbsX(), 20 + 29);
  EXPECT_EQ(icon_of(add(60, TitleLayout::IconRight)), Frame(20 + text_width + 5, 63, 24, 24));
  const CButton* above = add(100, TitleLayout::IconAbove);
  // With the icon above, the button keeps its width of 130. The icon is centred at 65 and touches
  // the top, and the text ends at the bottom.
  EXPECT_EQ(icon_of(above), Frame(20 + 65 - 12, 100, 24, 24));
  EXPECT_EQ(above->TextLabel().GetView()->GetBounds().bottom, above->GetView()->GetBounds().bottom);
  SavePng("buttons");
}

TEST_F(SimpleControlsTest, AValueTextAsksForRemovalAndActivation) {
  auto* row = Add<CValueText>(Frame(20, 20, 300, 24), {Picture(PropertyId::TrailingImage, 1),
                                                       Picture(PropertyId::HotTrailingImage, 2)});
  Refresh(*row, ValueType::String, TextValue(u"Fast Boot"));
  Focus(*row);
  // Over the text the trailing picture shows in its normal form; over the picture itself, at the
  // right end of the row, the hot form replaces it.
  Click({120, 30});
  EXPECT_TRUE(Shows(*row, ColorOfImage(1)));
  Click({120, 30}, MouseButtonCode::Middle);
  Click({314, 36});
  EXPECT_TRUE(Shows(*row, ColorOfImage(2)));
  Click({314, 36}, MouseButtonCode::Middle);
  Type(u"\r");
  Key(efi::kScanF4);
  Key(efi::kScanDelete);
  // Seven clicks and keys give four commits, and the committed number tells the two kinds of
  // request apart.
  EXPECT_EQ(TakeCommits(), (Numbers{3, 0, 3, 0}));
  MoveTo(kElsewhere);
  // The row still has the focus, but the trailing picture shows only under the pointer.
  EXPECT_FALSE(Shows(*row, ColorOfImage(1)) || Shows(*row, ColorOfImage(2)));
}

TEST_F(SimpleControlsTest, ImagesFollowThePointer) {
  auto* image = Add<CLabeledImage>(
      Frame(20, 20, 100, 40),
      {Picture(PropertyId::FaceImage, 1), Picture(PropertyId::HoveredFaceImage, 2)});
  Refresh(*image, ValueType::LiveText, TextValue(u"1.2 V"));
  const CView& title = *image->TextLabel().GetView();
  // The title is centred at 48, two pixels left of the middle of the 100 pixel image.
  EXPECT_EQ(title.GetX(), 48 - title.GetWidth() / 2);
  MoveTo({100, 50});
  EXPECT_EQ(CornerOf(*image), ColorOfImage(2));
  MoveTo(kElsewhere);
  EXPECT_EQ(CornerOf(*image), ColorOfImage(1));

  // This image has no hovered picture, so hovering must not repaint it. A repaint would write 600
  // * 600 = 360000 pixels, far over the limit below.
  auto* backdrop = Add<CImage>(Frame(200, 0, 600, 600), {Picture(PropertyId::FaceImage, 1)});
  backdrop->SetState(ControlState::Normal);
  Paint();
  const size_t written = firmware.display.pixels_written;
  MoveTo({400, 300});
  MoveTo(kElsewhere);
  EXPECT_LT(firmware.display.pixels_written - written, 10000u) << "only the cursor has changed";
}

TEST_F(SimpleControlsTest, AnImageButtonHasAToggledLook) {
  auto* button = Add<CImageButton>(
      Frame(20, 20, 40, 40),
      {Picture(PropertyId::FaceImage, 1), Picture(PropertyId::FocusedFaceImage, 2),
       Picture(PropertyId::HoveredFaceImage, 3), Picture(PropertyId::HoveredFocusedFaceImage, 4)});
  Enable(*button);
  // The button does not toggle itself; the callback does it during the click, and the new look
  // must show afterwards.
  answer = [&](const Event&) {
    button->toggled = true;
    return Status::Success;
  };
  EXPECT_EQ(CornerOf(*button), ColorOfImage(1));
  MoveTo({40, 40});
  // The property names differ from their use here: the pointer brings up the focused picture, the
  // toggled state the hovered one, and both together the fourth.
  EXPECT_EQ(CornerOf(*button), ColorOfImage(2));
  Click({40, 40});
  EXPECT_EQ(CornerOf(*button), ColorOfImage(4));
  MoveTo(kElsewhere);
  EXPECT_EQ(CornerOf(*button), ColorOfImage(3));
}

TEST_F(SimpleControlsTest, ASwitchAsksForTheOtherPositionAndNeverMovesItself) {
  constexpr uint16_t kLeftLit = 1;
  constexpr uint16_t kRightLit = 2;
  const auto add = [&](int y, SwitchLabels labels) {
    auto* toggle =
        Add<CToggleSwitch>(Frame(20, y, 100, 26), {{PropertyId::SwitchLabelMode, labels},
                                                   Picture(PropertyId::OnImage, kLeftLit),
                                                   Picture(PropertyId::OffImage, kRightLit)});
    Refresh(*toggle, ValueType::Boolean, {0});
    return toggle;
  };
  CToggleSwitch* on_off = add(20, SwitchLabels::OnOff);
  // Enter only asks for the value 1. The picture stays as it is until a refresh brings that value.
  Focus(*on_off);
  Type(u"\r");
  EXPECT_EQ(CornerOf(*on_off), ColorOfImage(kRightLit));
  Refresh(*on_off, ValueType::Boolean, {1});
  EXPECT_EQ(CornerOf(*on_off), ColorOfImage(kLeftLit));
  // The switch spans x 20 to 120. It is on now, so its left half is already lit and a click there
  // asks for nothing, while the right half asks for 0.
  Click({40, 30});
  Click({100, 30});
  EXPECT_EQ(TakeCommits(), (Numbers{1, 0}));

  // With these labels 0 is the left position, the reverse of on and off, so the right half asks
  // for 1.
  CToggleSwitch* drive = add(60, SwitchLabels::PwmDc);
  EXPECT_EQ(CornerOf(*drive), ColorOfImage(kLeftLit));
  Click({40, 70});
  Click({100, 70});
  EXPECT_EQ(TakeCommits(), Numbers{1});
  MoveTo(kElsewhere);
  SavePng("switches");
}

TEST_F(SimpleControlsTest, ASpinnerPlaysItsFramesDownwards) {
  auto* spinner = Add<CBusySpinner>(Frame(20, 20, 30, 30));
  spinner->SetSpeed(CBusySpinner::Speed::TenFrames);
  spinner->SetSpeed(CBusySpinner::Speed::Slow);
  spinner->SetRunning(true);
  // At 500 ms a frame, 4300 ms make eight steps with 300 ms left over. The picture ids count down,
  // which gives 1854 - 8.
  RunFor(8 * 500 + 300);
  EXPECT_EQ(CornerOf(*spinner), ColorOfImage(1854 - 8));

  spinner->SetRunning(false);
  spinner->SetSpeed(CBusySpinner::Speed::SixFrames);
  spinner->SetFixedImage(1837);
  EXPECT_EQ(CornerOf(*spinner), ColorOfImage(1837));
  // A fixed picture of 0 returns to the frames. The eight steps already played still count, and in
  // a round of six they come to 8 - 6 = 2.
  spinner->SetFixedImage(0);
  EXPECT_EQ(CornerOf(*spinner), ColorOfImage(1844 - 2));
  spinner->SetFixedImage(60000);
  EXPECT_EQ(CornerOf(*spinner), kPageColor) << "a missing picture draws nothing";
}

TEST_F(SimpleControlsTest, AnAnimatedImageEndsInPlaceAlsoWhenInterrupted) {
  auto* image = Add<CAnimatedImage>(Frame(20, 20, 200, 40), {Picture(PropertyId::FaceImage, 1)});
  uint16_t id = 1;
  for (const auto transition :
       {CAnimatedImage::Transition::SlideAndFade, CAnimatedImage::Transition::Wipe}) {
    image->transition = transition;
    // The old picture is the one the last round ended with: 1 to 2 first, then 2 to 3.
    image->SetPreviousImageId(id);
    image->SetImageId(++id);
    image->StartTransition();
    RunFor(200);
    // After 200 ms the new picture must not yet cover three quarters of the area. The transition
    // is then started again halfway, and still has to end with all 200 * 40 pixels.
    EXPECT_LT(CountPixels(image->GetView()->GetBounds(), ColorOfImage(id)), 150 * 40);
    image->StartTransition();
    FinishAnimations();
    EXPECT_EQ(CountPixels(image->GetView()->GetBounds(), ColorOfImage(id)), 200 * 40);
  }
}

TEST_F(SimpleControlsTest, AProgressBarFillsInProportion) {
  auto* bar = Add<CProgressBar>(Frame(20, 20, 202, 20));
  // Of the 202 pixels 200 can be filled, so 50 of 200 gives 50. A maximum of 0 counts as 100, so
  // 40 gives 80. The third case would overflow in 32 bits, as 200 * 0x40000000 does not fit. A
  // value above the maximum is not cut: 150 of 100 gives 300.
  const struct {
    uint32_t value;
    uint32_t maximum;
    int width;
  } cases[] = {{50, 200, 50}, {40, 0, 80}, {0x4000'0000, 0x8000'0000, 100}, {150, 100, 300}};
  for (const auto& c : cases) {
    bar->SetValue(NumberValue(c.value), c.maximum);
    EXPECT_EQ(bar->Bar().GetWidth(), c.width);
  }
  // Here the proportional width is far beyond an int, and the bar must still be drawn.
  bar->SetValue(NumberValue(0xFFFF'FFFF), 1);
  EXPECT_TRUE(Shows(*bar, 0xFFF08040));
}

TEST_F(SimpleControlsTest, GraphsAndRulesDrawWhereTheyShould) {
  constexpr Color kFill = ColorOfImage(1838);
  CurveGraphSettings settings{.value_range = 100};
  auto* history =
      Add<CCurveGraph>(Frame(20, 20, 200, 50), {{PropertyId::GraphSettings, &settings}});
  // Samples of 40 in a range of 100 fill 20 of the 50 pixels, so the fill begins 30 below the top.
  // One pixel is allowed for rounding.
  std::ranges::fill(history->Samples(), 40);
  Paint();
  EXPECT_NEAR(BoundsOfColor(history->GetView()->GetBounds(), kFill).top, 20 + 30, 1);

  // A range of zero would be a division by zero, so the graph has to stay empty.
  settings.value_range = 0;
  EXPECT_FALSE(Shows(
      *Add<CCurveGraph>(Frame(240, 20, 200, 50), {{PropertyId::GraphSettings, &settings}}), kFill));

  settings.kind = CurveGraphSettings::Kind::FanCurve;
  const FanCurveSet curves{.mode = FanMode::Manual,
                           .manual = {{20, 60, 100, 140, 160}, {120, 90, 60, 20, 0}}};
  Add<CCurveGraph>(Frame(20, 100, 236, 143),
                   {{PropertyId::GraphSettings, &settings}, {PropertyId::FanCurves, &curves}});
  Paint();
  // The line must be level across all 50 columns looked at, and two pixels thick.
  EXPECT_EQ(BoundsOfInk(Frame(25, 100, 50, 140), kPageColor), Frame(25, 189, 50, 2))
      << "a flat start";

  // A text colour of 0 counts as not set, and the rule is drawn in white. It sits in the middle of
  // its height, 300 + 15.
  Add<CSeparator>(Frame(20, 300, 200, 30), {{PropertyId::TextColor, 0}});
  SavePng("graphs");
  EXPECT_EQ(BoundsOfColor(Frame(0, 290, 400, 50), kWhite), Frame(20, 315, 200, 2));

  history->StartTimer(5);
  // Two events in 1050 ms fit a timer set in tenths of a second: 5 means 500 ms.
  RunFor(1050);
  EXPECT_EQ(TakeEvents(), (Events{{WidgetEvent::Timer}, {WidgetEvent::Timer}}));
}

TEST_F(SimpleControlsTest, ADialTurnsItsNeedle) {
  auto* dial = Add<CRotaryDial>(
      Frame(20, 20, 200, 200),
      {{PropertyId::Background, kWhite}, {PropertyId::StartAngle, 0}, {PropertyId::EndAngle, 270}});
  // The range of 0 to 1 does not limit the value. Its display flag does count: 450 is shown as
  // 1C2.
  Refresh(*dial, ValueType::Int32, NumberValue(450),
          std::make_unique<NumericRange>(ValueType::Int32, 0, 1, 1, DisplayFlag::Hexadecimal));
  EXPECT_EQ(dial->NeedleRotation(), 225);
  EXPECT_EQ(dial->TextLabel().GetText(), u"1C2");
  EXPECT_TRUE(Shows(*dial, 0xFFD06515));
  SavePng("rotary_dial");

  // Start and end angle are now equal, so the needle has no room to turn, yet the dial must still
  // paint. Without a range the value is shown in decimal.
  dial->ApplyProperties({{PropertyId::EndAngle, 0}});
  Refresh(*dial, ValueType::Uint8, {200});
  Paint();
  EXPECT_EQ(dial->TextLabel().GetText(), u"200");
}

}  // namespace
