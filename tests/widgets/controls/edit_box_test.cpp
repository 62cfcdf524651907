/*
 * Checks an edit box from keystroke to commit: which characters it takes, when it sends a value
 * and what it shows afterwards. The helpers put a box on the page, refresh it with a value and a
 * range and then focus it, so that typed keys reach the newest box. The commits are read back from
 * the recorded events, which also empties the record for the next step. Tests that set an answer
 * act from inside the callback, while the box is still handling the key.
 */
#include "widgets/controls/edit_box.h"

#include <limits>

#include "platform/base/text.h"
#include "tests/widgets/controls/control_test.h"
#include "widgets/containers/page_container.h"

namespace {

// Besides committing on loss of focus, a box with this property starts an edit from nothing, so
// the first typed character replaces the old value.
const PropertyList kCommitOnLeave{{PropertyId::CommitOnLeave, true}};

class EditBoxTest : public ControlTest {
 protected:
  CEditBox* AddBox(const PropertyList& properties, CView* parent = nullptr) {
    next_y_ += 40;
    return Add<CEditBox>(Frame(20, next_y_, 200, 30), properties, parent);
  }

  CEditBox* AddNumber(ValueType type, int64_t minimum, int64_t maximum, uint64_t step,
                      int64_t value, DisplayFlag display) {
    CEditBox* box = AddBox(kCommitOnLeave);
    Refresh(*box, type, NumberValue(value),
            std::make_unique<NumericRange>(type, minimum, maximum, step, display));
    // Focus comes last, because it makes the box added before this one lose the focus, and that
    // box may then commit.
    Focus(*box);
    return box;
  }

  CEditBox* AddText(ValueType type, std::u16string_view text,
                    const PropertyList& properties = kCommitOnLeave, CView* parent = nullptr) {
    CEditBox* box = AddBox(properties, parent);
    Refresh(*box, type, TextValue(text), std::make_unique<LengthRange>(2, kLongestText));
    Focus(*box);
    return box;
  }

  std::vector<std::u16string> TakeTexts() {
    std::vector<std::u16string> texts;
    for (const Event& event : TakeEvents()) {
      if (event.code != WidgetEvent::Commit) continue;
      // The payload is as long as the longest text plus its terminator, (40 + 1) * 2 = 82 bytes,
      // however short the text is.
      EXPECT_EQ(event.value.size(), (kLongestText + 1) * sizeof(char16_t));
      texts.push_back(Ucs2FromBytes(event.value));
    }
    return texts;
  }

  static std::u16string Text(const CEditBox* box) { return box->TextLabel().GetText(); }

  using Texts = std::vector<std::u16string>;
  static constexpr uint16_t kLongestText = 40;

 private:
  int next_y_ = 0;
};

TEST_F(EditBoxTest, RoundsToTheStepRefusesTheOutOfRangeAndSteps) {
  CEditBox* box = AddNumber(ValueType::Uint8, 0, 100, 5, 40, DisplayFlag::UnsignedDecimal);
  EXPECT_EQ(Text(box), u"40");
  // Steps count from the minimum 0, so 23 lies between 20 and 25 and becomes 20.
  Type(u"23\r");
  EXPECT_EQ(TakeCommits(), Numbers{20});
  EXPECT_EQ(Text(box), u"20");

  // The error box takes the focus, which must not commit again.
  FrontEnd().on_range_error = [&] { Focus(*box); };
  // The maximum 100 has three digits, so the fourth typed digit is refused. 150 is only found to
  // be out of range on Enter, which brings back the last good value.
  Type(u"1507");
  EXPECT_EQ(Text(box), u"150");
  Type(u"\r");
  EXPECT_EQ(FrontEnd().range_errors, 1);
  EXPECT_EQ(TakeCommits(), Numbers{});
  EXPECT_EQ(Text(box), u"20");

  // Outside an edit these keys step by 5 and commit at once: 20 to 25, back to 20, then 15.
  Type(u"+--");
  EXPECT_EQ(TakeCommits(), (Numbers{25, 20, 15}));
}

TEST_F(EditBoxTest, SignedRangesTakeShortNumbers) {
  for (const auto [minimum, maximum] : {std::pair{-128, 127}, {-5, 100}, {-100, 9}}) {
    AddNumber(ValueType::Int8, minimum, maximum, 1, minimum, DisplayFlag::SignedDecimal);
    // The plus is a step, not a sign: it commits minimum + 1, for example -127. The 7 then starts
    // an edit, which a range with a negative end must accept.
    Type(u"+7\r");
    EXPECT_EQ(TakeCommits(), (Numbers{static_cast<uint64_t>(minimum + 1), 7}));
  }
  EXPECT_EQ(FrontEnd().range_errors, 0);

  using Limits = std::numeric_limits<int64_t>;
  AddNumber(ValueType::Int64, Limits::min(), Limits::max(), 1, 0, DisplayFlag::SignedDecimal);
  // The number is above the signed maximum 9223372036854775807 but still fits 64 unsigned bits, so
  // an unsigned parse alone would not catch it.
  Type(u"9999999999999999999\r");
  EXPECT_EQ(TakeCommits(), Numbers{}) << "it would wrap to a negative number";
}

TEST_F(EditBoxTest, HexadecimalTakesOnlyItsDigits) {
  CEditBox* box = AddNumber(ValueType::Uint16, 0, 0xFFFF, 1, 0x1F, DisplayFlag::Hexadecimal);
  EXPECT_EQ(Text(box), u"1F");
  Type(u"ga");
  EXPECT_EQ(Text(box), u"A");
  Type(u"0\r");
  EXPECT_EQ(TakeCommits(), Numbers{0xA0});
}

TEST_F(EditBoxTest, StringsTakeSignsOnlyDuringAnEdit) {
  CEditBox* box = AddText(ValueType::String, u"old");
  Type(u"a-b");
  // Shift+Tab in the middle of an edit neither ends it nor adds a character.
  Type(u"\t", efi::kShiftStateValid | efi::kLeftShift);
  Type(u" +\r");
  EXPECT_EQ(TakeTexts(), Texts{u"a-b +"});

  uint32_t source = 0;
  answer = [&](const Event&) {
    source = GetEditCommitSource();
    return Status::Success;
  };
  // With no edit running, minus commits the unchanged text. The source of the commit can be read
  // only during the callback and is 0 again after it.
  Type(u"-");
  EXPECT_EQ(TakeTexts(), Texts{u"a-b +"});
  EXPECT_EQ(source, kCommittedByMinus);
  EXPECT_EQ(GetEditCommitSource(), 0u);

  Type(u"x\r");
  EXPECT_EQ(TakeTexts(), Texts{}) << "too short";
  EXPECT_EQ(Text(box), u"a-b +");
}

TEST_F(EditBoxTest, ALongTextShowsItsEndWhileItIsTypedAndIsCutAtTheMaximum) {
  CEditBox* box = AddText(ValueType::String, u"");
  // 37 wide letters and "end" make exactly 40 characters, so "over" is dropped. The label shows
  // only the tail that fits, while the commit carries the whole text.
  const std::u16string typed = std::u16string(kLongestText - 3, u'W') + u"end";
  Type(typed + u"over");
  EXPECT_TRUE(Text(box).ends_with(u"Wend"));
  EXPECT_LE(MeasureTextRange(Text(box), box->TextLabel().Paint()), box->GetView()->GetWidth());
  Type(u"\r");
  EXPECT_EQ(TakeTexts(), Texts{typed});
}

TEST_F(EditBoxTest, LeavingCommitsOnlyWhenAskedTo) {
  CEditBox* lazy = AddText(ValueType::String, u"ab", {});
  // Without the property the character is appended, giving "abc", and the unfinished text survives
  // the loss of focus without a commit.
  Type(u"c");
  CEditBox* eager = AddText(ValueType::String, u"ab");
  EXPECT_EQ(TakeTexts(), Texts{});
  EXPECT_EQ(Text(lazy), u"abc");

  Type(u"xy");
  Click(lazy->GetView());
  EXPECT_EQ(TakeTexts(), Texts{u"xy"});
  Focus(*eager);
  EXPECT_TRUE(lazy->OnKey(ControlAction::Select));
  EXPECT_EQ(TakeTexts(), Texts{u"abc"});
}

TEST_F(EditBoxTest, APasswordIsMaskedAndEnterMovesOnByOneEntry) {
  auto* dialog = Add<CPageContainer>(Frame(0, 0, 400, 400));
  dialog->SetState(ControlState::Normal);
  CEditBox* boxes[3];
  for (CEditBox*& box : boxes)
    box = AddText(ValueType::Password, u"", kCommitOnLeave, dialog->GetContent());
  Focus(*boxes[0]);
  TakeEvents();

  answer = [](const Event& event) {
    // The callback sees each typed character as two bytes, low byte first, and can refuse it. Here
    // it refuses the x.
    return event.value == Bytes{'x', 0} ? kDropPasswordCharacter : Status::Success;
  };
  Type(u"s");
  EXPECT_EQ(TakeEvents(), (Events{{WidgetEvent::EditStarted},
                                  {WidgetReport::ForKey(ControlAction::Alpha), {'s', 0}}}));
  // After the s come e, minus and c. The x is dropped and the t erased, which leaves "se-c" behind
  // four mask characters.
  Type(u"ex-ct\b");
  EXPECT_EQ(Text(boxes[0]), u"****");

  FrontEnd().takes_password_text = true;
  Type(u"\r");
  EXPECT_EQ(TakeTexts(), Texts{u"se-c"});
  EXPECT_EQ(Focused(), boxes[1]->GetView());
  EXPECT_EQ(Text(boxes[0]), u"****");

  Type(u"two");
  // Leaving commits "two" but must not also move the focus on to the third box, as Enter would.
  Focus(*boxes[0]);
  EXPECT_EQ(TakeTexts(), Texts{u"two"});
  EXPECT_EQ(Focused(), boxes[0]->GetView());
}

TEST_F(EditBoxTest, TheCallbackMayReplaceTheValueOrRemoveTheBox) {
  CEditBox* box = AddText(ValueType::String, u"ab");
  answer = [&](const Event& event) {
    // The new value is set while the commit is still in progress, and the box must not write the
    // typed "cd" over it afterwards.
    if (event.code == WidgetEvent::Commit) box->SetValue(TextValue(u"fixed"));
    return Status::Success;
  };
  Type(u"cd\r");
  EXPECT_EQ(Text(box), u"fixed");

  answer = [&](const Event&) {
    // The box leaves the page inside its own key handler, which still has to return true.
    page->RemoveChild(box->GetView());
    return Status::Success;
  };
  EXPECT_TRUE(box->OnKey(ControlAction::Select));
  EXPECT_EQ(page->GetFirstChild(), nullptr);
}

}  // namespace
