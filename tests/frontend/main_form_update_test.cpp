// The review, the search and the favourites over a main form set that is replaced during the run
// or is much larger than the board's.

#include "engine/base/model.h"
#include "frontend/review/stored_change_log.h"
#include "platform/protocols/setup_preferences.h"
#include "tests/fakes/host_files.h"
#include "tests/fixtures/engine/form_builder.h"
#include "tests/fixtures/frontend/setup_fixture.h"

namespace {

// The favourites page's button that opens every branch of the setup tree.
constexpr Point kExpandAllButton{245, 641};

// Each test either hands its own form set to StartWith before setup opens, or opens setup on the
// board's forms and has RepublishBoardForms replace them under an open page.
class MainFormUpdateTest : public SetupTest {
 protected:
  // The builder is returned with the Main form still open, so questions chained to the result land
  // in that form until another Form call.
  static FormBuilder MainForm() {
    FormBuilder forms(kMainFormSetGuid, u"Setup");
    forms.EfiVarStore(1, "Large", 16).Form(FormId::Main, u"Main");
    return forms;
  }

  // The variable gets 16 bytes, the size of the store declared in MainForm, so every question
  // starts from zero. The board's forms are withdrawn before the test's own are published and
  // before setup starts.
  void StartWith(const FormBuilder& forms) {
    firmware.variables.Set(u"Large", kMainFormSetGuid, Bytes(16));
    PowerOn();
    main_forms.Withdraw();
    ASSERT_EQ(main_forms.Publish(forms.PackageList()), Status::Success);
    StartSetup();
  }

  void RepublishBoardForms() {
    Post([this] { main_forms.Publish(ReadBuiltFile("generated/forms/setup_forms.hii")); });
    RunFor(500);
  }

  // Only the start has to match, and every matching text on the screen counts, so a row drawn
  // twice gives 2.
  size_t CountTexts(std::u16string_view start) const {
    return std::ranges::count_if(Texts(), [&](auto& text) { return text.text.starts_with(start); });
  }
};

TEST_F(MainFormUpdateTest, TheTreeEndsAtACircleAndTheReviewShowsAWideNumber) {
  // Main links to Other through There, and Other links back to Main through Back. A tree that
  // followed the circle would show There a second time under Back, so both links must be counted
  // exactly once.
  StartWith(MainForm()
                .Numeric({.id = 1, .prompt = u"  Base", .width = 8}, 0, UINT64_MAX, 1,
                         static_cast<uint8_t>(DisplayFlag::Hexadecimal))
                .Ref({.id = 2, .prompt = u"There"}, 2)
                .Form(2, u"Other")
                .Ref({.id = 3, .prompt = u"Back"}, FormId::Main));
  // 0xAB00000000 needs 40 bits, and its low 32 bits are all zero. A review that cut the number to
  // 32 bits would see no change at all.
  TypeInto(u"  Base", u"AB00000000");
  Key(efi::kScanF3);
  Click(kExpandAllButton);
  EXPECT_TRUE(Shows(u"collapse all"));
  EXPECT_EQ(CountTexts(u"There"), 1u);
  EXPECT_EQ(CountTexts(u"Back"), 1u);
  Key(efi::kScanEsc);
  Key(efi::kScanF10);
  // The prompt begins with two spaces and the expected line does not. As CountTexts compares from
  // the first character, a review that kept the indent would give 0.
  EXPECT_EQ(CountTexts(u"Base [0]->[ab00000000]"), 1u) << Shows(u"").message();
}

TEST_F(MainFormUpdateTest, TheSearchListsEveryHit) {
  constexpr uint16_t kHits = 600;
  FormBuilder forms = MainForm();
  // The link takes id 601, as the loop below uses 1 to 600. The checkboxes give no offset and so
  // share one place in the 16-byte store, where 600 separate bytes would not fit.
  forms.Ref({.id = kHits + 1}, 2).Form(2, u"Lanes");
  for (uint16_t id = 1; id <= kHits; ++id) forms.Checkbox({.id = id, .prompt = u"Lane Power"});
  StartWith(forms);
  Key(efi::kScanF9);
  Type(u"lane\r");
  // The form's own title, Lanes, also matches the search but does not start with "Lane Power", so
  // it cannot raise the count.
  EXPECT_EQ(CountTexts(u"Lane Power"), kHits);
}

// The forms are replaced three times: under the favourites tab, under the page that F3 opens, and
// under the search results. Fast Boot must still be there each time.
TEST_F(MainFormUpdateTest, FavouritesAndResultsOutliveAnUpdate) {
  StartSetup();
  OpenTab(u"My Favorites");
  RepublishBoardForms();
  EXPECT_TRUE(FindRow(u"Fast Boot"));
  Key(efi::kScanF3);
  RepublishBoardForms();
  EXPECT_TRUE(Shows(u"Fast Boot"));
  Key(efi::kScanEsc);
  Key(efi::kScanF9);
  Type(u"fast\r");
  RepublishBoardForms();
  EXPECT_TRUE(FindRow(u"Fast Boot"));
}

// Only what the user can see is listed, and every review that found changes is logged.
TEST_F(MainFormUpdateTest, TheReviewListsShownChangesAndTheLogKeepsEachReview) {
  constexpr uint16_t kLock = 2;
  StartWith(MainForm()
                .OneOf({.id = 1, .prompt = u"Fan Mode"}, {{u"Auto", 0}, {u"Quiet", 1}})
                .Checkbox({.id = kLock, .prompt = u"Lock", .offset = 1})
                .SuppressIf(expr::Equals(kLock, 1))
                .Numeric({.id = 3, .prompt = u"Hidden Level", .offset = 2})
                .EndIf()
                .GrayOutIf(expr::Equals(kLock, 1))
                .Numeric({.id = 4, .prompt = u"Grey Level", .offset = 3})
                .EndIf());
  // Both levels are set while Lock is off, because afterwards one is hidden and the other greyed.
  TypeInto(u"Hidden Level", u"5");
  TypeInto(u"Grey Level", u"6");
  Choose(u"Fan Mode", u"Quiet");
  // Back at its stored value, Fan Mode is no change, although it was edited twice.
  Choose(u"Fan Mode", u"Auto");
  Key(efi::kScanF10);
  EXPECT_FALSE(Shows(u"Fan Mode ["));
  EXPECT_TRUE(Shows(u"Hidden Level [0]->[5]"));
  Click(u"Cancel");

  // With Lock on, the suppressed question leaves the review though its value is still changed,
  // while the greyed one stays in sight and is listed.
  Activate(u"Lock");
  Key(efi::kScanF10);
  EXPECT_FALSE(Shows(u"Hidden Level ["));
  EXPECT_TRUE(Shows(u"Grey Level [0]->[6]"));
  Enter();

  const std::vector<std::u16string> log =
      ParseChangeLog(firmware.variables.Get(kChangeLogName, kSetupPreferencesGuid));
  ASSERT_EQ(log.size(), 6u);
  EXPECT_TRUE(log[0].starts_with(u"[20") && log[3].starts_with(u"[20"));
  const std::vector<std::u16string> changes = {log[1], log[2], log[4], log[5]};
  EXPECT_EQ(changes,
            (std::vector<std::u16string>{u"Hidden Level [0]->[5]", u"Grey Level [0]->[6]",
                                         u"Lock [Disabled]->[Enabled]", u"Grey Level [0]->[6]"}));
}

// A lock makes the questions after it read-only, and the defaults still set them: the save writes
// the new value, so the review lists it and the log keeps it.
TEST_F(MainFormUpdateTest, TheReviewListsWhatTheDefaultsSetInAReadOnlyQuestion) {
  // The lock opcode stands after Turbo, so it covers only Locked Level, which is stored in byte 1
  // of the variable.
  StartWith(MainForm()
                .Checkbox({.id = 1, .prompt = u"Turbo"})
                .Raw(Opcode(ifr::Op::Locked))
                .Numeric({.id = 2, .prompt = u"Locked Level", .offset = 1})
                .Default(7));
  Key(efi::kScanF5);
  Enter();
  Key(efi::kScanF10);
  EXPECT_TRUE(Shows(u"Locked Level [0]->[7]"));
  Enter();

  const std::vector<std::u16string> log =
      ParseChangeLog(firmware.variables.Get(kChangeLogName, kSetupPreferencesGuid));
  // One heading and one change: Turbo keeps its value under the defaults and adds no line.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], u"Locked Level [0]->[7]");
  EXPECT_EQ(firmware.variables.Get(u"Large", kMainFormSetGuid).at(1), 7);
}

}  // namespace
