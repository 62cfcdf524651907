// A setup run from entry to save, discard or reset.
#include <sanitizer/allocator_interface.h>

#include "engine/base/engine_state.h"
#include "engine/base/model.h"
#include "engine/base/post_protocol.h"
#include "engine/base/setup_front_end.h"
#include "engine/base/value_cache.h"
#include "engine/model/form_browser.h"
#include "engine/post/display_services.h"
#include "engine/strings/hii_strings.h"
#include "forms/setup_forms_bytes.h"
#include "frontend/items/item_widgets.h"
#include "frontend/session/confirmed_actions.h"
#include "frontend/setup/pictures_ahead.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/protocols/engine_variables.h"
#include "platform/protocols/image_resource.h"
#include "platform/protocols/setup_services.h"
#include "tests/fakes/host_files.h"
#include "tests/fixtures/frontend/setup_fixture.h"

namespace {

using setup_forms::SetupBytes;

constexpr auto kFastBootByte = SetupBytes::kFastBoot;
constexpr auto kLaunchCsmByte = SetupBytes::kLaunchCsm;

class SessionTest : public SetupTest {
 protected:
  // A reset-required question that governs whether "Boot Device Control" shows.
  void EnableCsm() {
    // Leaves setup on the CSM form, one level below the Boot tab.
    OpenTab(u"Boot");
    Activate(u"Compatibility Module (CSM)");
    Choose(u"Launch CSM", u"Enabled");
  }

  // Activating the row toggles it at once, with no list to choose from. Unlike the CSM question,
  // this change needs no reset.
  void FlipFastBoot() {
    OpenTab(u"Boot");
    Activate(u"Fast Boot");
  }

  // Reads the variable itself, so it shows what was written and not what setup holds in memory.
  std::string StoredLanguage() const {
    return AsciiFromBytes(firmware.variables.Get(u"PlatformLang", efi::kGlobalVariableGuid));
  }
};

// Stands in for the board's image set in this test's firmware, and counts the pictures read.
class PictureReads {
 public:
  // Installs a copy of the board's protocol whose GetImage counts. The original is removed first,
  // so that a lookup finds only the copy, and the null handle makes InstallProtocol create a new
  // one. The count is cleared last, which leaves out reads made before this point.
  PictureReads() {
    const efi::Handle board_handle = LocateHandles(ImageResourceProtocol::kGuid).at(0);
    board_ = HandleProtocol<ImageResourceProtocol>(board_handle);
    counting_ = *board_;
    counting_.GetImage = CountedGetImage;
    efi::Handle handle = nullptr;
    EXPECT_EQ(UninstallProtocol(board_handle, *board_), Status::Success);
    EXPECT_EQ(InstallProtocol(handle, counting_), Status::Success);
    count = 0;
  }

  // Static because GetImage is a plain function pointer with no argument that could lead back to
  // an object.
  static inline int count = 0;

 private:
  static Status EFIAPI CountedGetImage(const Guid* set, uint16_t id, const void** data,
                                       size_t* size) {
    ++count;
    return board_->GetImage(set, id, data, size);
  }

  // The setup run keeps using them until the test ends.
  static inline const ImageResourceProtocol* board_ = nullptr;
  static inline ImageResourceProtocol counting_{};
};

TEST_F(SessionTest, AWaitAtTheLogoLeavesTheFirstPageNoPictureToDecode) {
  PowerOn();
  // Each call does a part of the work, and a thousand are more than it needs. Counting starts only
  // afterwards, so the extra call below shows whether anything was left.
  for (int step = 0; step < 1000; ++step) DecodeFirstPagePicturesAhead();
  const PictureReads reads;
  DecodeFirstPagePicturesAhead();
  EXPECT_EQ(PictureReads::count, 0) << "the work is done, and is not done again";
  StartSetup();
  EXPECT_EQ(FormTitle(), u"Main");
  EXPECT_EQ(PictureReads::count, 0);
}

TEST_F(SessionTest, DeleteAtPostThenChangeSaveAndReset) {
  const Bytes before = StoredSetup();
  StartBootFlow(efi::kScanDelete);
  ASSERT_TRUE(IsInSetup());
  EXPECT_EQ(FormTitle(), u"Main");
  SavePng("setup_main");

  OpenTab(u"Boot");
  Activate(u"Compatibility Module (CSM)");
  // The row's visibility follows the value being edited: it appears as soon as the question
  // changes, while the stored variable still holds the old bytes.
  EXPECT_FALSE(Shows(u"Boot Device Control"));
  Choose(u"Launch CSM", u"Enabled");
  EXPECT_TRUE(Shows(u"Boot Device Control"));
  EXPECT_EQ(StoredSetup(), before);

  OpenTab(u"Exit");
  Activate(u"Save Changes & Exit");
  EXPECT_TRUE(Shows(u"Save & Exit Setup"));
  EXPECT_TRUE(Shows(u"Save configuration and exit?"));
  SavePng("setup_save_and_exit");
  Enter();
  EXPECT_EQ(SetupByte(kLaunchCsmByte), 1);
  // Exactly one cold reset is expected, because Launch CSM is a question that requires one.
  EXPECT_EQ(firmware.resets, std::vector{efi::ResetType::Cold});
}

TEST_F(SessionTest, SaveWithoutResetRequiredChangeReturnsWithTheTextOperationsBack) {
  PowerOn();
  // This is a copy taken before setup puts its own operations in place. Powering on separately
  // makes that moment reachable, and the whole structure is compared with the copy after the run.
  const PostScreenProtocol before = PostScreen();
  StartSetup();
  EXPECT_NE(PostScreen().ShowPostMessageBox, before.ShowPostMessageBox);
  EXPECT_EQ(Engine().post_status, PostStatus::InSetup);
  FlipFastBoot();
  ConfirmOnExitTab(u"Save Changes & Exit");

  EXPECT_EQ(result, Status::Success);
  EXPECT_EQ(SetupByte(kFastBootByte), 1);
  EXPECT_TRUE(firmware.resets.empty());
  EXPECT_TRUE(SameBytes(BytesOf(PostScreen()), BytesOf(before)));
  EXPECT_EQ(Engine().post_status, PostStatus::EnteringSetup);
  // Setup has to leave a black screen behind, with every pixel zero.
  EXPECT_TRUE(IsAllZero(ElementBytes(firmware.display.pixels)));
}

TEST_F(SessionTest, FailedWriteShowsAnErrorAndSetupStays) {
  StartSetup();
  EnableCsm();
  // Only writes of the Setup variable fail; others still succeed, so a save that looked at just
  // its last write could miss the error.
  firmware.variables.on_write = [](const FakeVariables::Variable& write) {
    return write.name == kSetupName ? Status::DeviceError : Status::Success;
  };
  for (const auto* item : {u"Save Changes & Exit", u"Save Changes"}) {
    ConfirmOnExitTab(item);
    EXPECT_TRUE(Shows(u"could not be saved"));
    Enter();
    EXPECT_EQ(Focused(), item);
    EXPECT_FALSE(Values().changes_saved);
  }

  // With writes working again, the same edit is saved without being made anew, so the failed
  // attempts must not have dropped it.
  firmware.variables.on_write = nullptr;
  ConfirmOnExitTab(u"Save Changes & Exit");
  EXPECT_EQ(SetupByte(kLaunchCsmByte), 1);
}

TEST_F(SessionTest, DiscardLeavesWithoutResetUnlessAnEarlierSaveNeedsOne) {
  const Bytes before = StoredSetup();
  StartSetup();
  EnableCsm();
  ConfirmOnExitTab(u"Discard Changes & Exit");
  EXPECT_EQ(result, Status::Success);
  EXPECT_EQ(StoredSetup(), before);
  EXPECT_TRUE(firmware.resets.empty());

  // The second run saves the CSM change first. Neither discard may clear the need for a reset
  // which that save created, so leaving resets once.
  StartSetup();
  EnableCsm();
  ConfirmOnExitTab(u"Save Changes");
  ConfirmOnExitTab(u"Discard Changes");
  ConfirmOnExitTab(u"Discard Changes & Exit");
  EXPECT_EQ(firmware.resets.size(), 1u);
}

TEST_F(SessionTest, ResetUsesThePortWhenItsFullResetBitIsSet) {
  // Bit 3 of port 0xCF9 asks for a full reset. The value expected afterwards is 0x0E: 0x08 kept,
  // with 0x02 and 0x04 added to trigger it.
  firmware.hardware.Set(RegisterSpace::Port, 0xCF9, 1, 0x08);
  const Bytes before = StoredSetup();
  StartSetup();
  FlipFastBoot();
  ConfirmOnExitTab(u"Discard Changes & Reset");
  EXPECT_EQ(firmware.hardware.Get(RegisterSpace::Port, 0xCF9, 1), 0x0Eu);
  EXPECT_EQ(StoredSetup(), before);
}

TEST_F(SessionTest, HelpDefaultsAndPreviousValuesKeys) {
  // The stored value differs from the default, so F5 and F2 lead to different results: defaults
  // give Off, and the previous values give On again.
  SetSetupByte(kFastBootByte, 1);
  StartSetup();
  Key(efi::kScanF1);
  EXPECT_TRUE(Shows(u"General Help"));
  EXPECT_TRUE(Shows(u"→←: Select Screen"));
  EXPECT_TRUE(Shows(u"ESC: Exit"));
  SavePng("setup_general_help");
  Key(efi::kScanF5);
  EXPECT_TRUE(Shows(u"General Help")) << "hot keys do nothing in a popup";
  Key(efi::kScanEsc);

  OpenTab(u"Boot");
  FocusRow(u"Fast Boot");
  Key(efi::kScanF5);
  EXPECT_TRUE(Shows(u"Load Optimized Defaults?"));
  // Cancelling has to keep both the value and the focus.
  Click(u"Cancel");
  EXPECT_EQ(ValueOf(u"Fast Boot"), u"On");
  EXPECT_EQ(Focused(), u"Fast Boot");

  Key(efi::kScanF5);
  Click(u"Ok");
  EXPECT_EQ(ValueOf(u"Fast Boot"), u"Off");
  Key(efi::kScanF2);
  Click(u"Ok");
  EXPECT_EQ(ValueOf(u"Fast Boot"), u"On");
}

TEST_F(SessionTest, EscGoesUpOneFormAndThenOffersToQuit) {
  StartSetup();
  EnableCsm();
  Key(efi::kScanEsc);
  EXPECT_EQ(FormTitle(), u"Boot");
  EXPECT_EQ(Focused(), u"Compatibility Module (CSM)");
  Key(efi::kScanEsc);
  EXPECT_TRUE(Shows(u"Quit without saving?"));
  Enter();
  ASSERT_TRUE(IsInSetup()) << "it leads to the launcher";
  // Enabled is stored as 1, so reading 2 here shows that quitting dropped the edit. The need for a
  // reset goes with it.
  EXPECT_EQ(GetQuestionNumber(VariableIndex::Setup, kLaunchCsmByte.offset, 1), 2u);
  EXPECT_FALSE(Values().reset_needed);
}

TEST_F(SessionTest, LanguageIsStoredAtOnceAndADiscardReturnsToTheSavedOne) {
  StartSetup();
  FocusRow(u"System Language");
  Type(u"+");
  EXPECT_EQ(StoredLanguage(), "fr-FR");
  EXPECT_EQ(Hii().platform_language_cache, "fr-FR");

  // This makes French the saved language, the one that the later discard has to return to.
  ExecuteConfirmedAction(ConfirmedAction::SaveChanges);
  // The page is no longer in English, so the row is found by its kind of widget and not by its
  // label.
  FocusItem(*FindItem(*Pages().current_form_page, [](const PageItem& item) {
    return item.widget_type == WidgetType::ComboBox;
  }));
  Type(u"+");
  EXPECT_EQ(StoredLanguage(), "zh-cht");
  Key(efi::kScanF2);
  Enter();
  EXPECT_EQ(StoredLanguage(), "fr-FR");
  EXPECT_EQ(Hii().platform_language_cache, "fr-FR");
}

TEST_F(SessionTest, WithNothingBootableSetupComesUpAgainAndWorks) {
  StartBootFlow(efi::kScanDelete);
  ConfirmOnExitTab(u"Discard Changes & Exit");
  // Gives the boot flow time to find nothing to start and to enter setup a second time.
  RunFor(1000);
  ASSERT_TRUE(IsInSetup());
  EXPECT_EQ(FormTitle(), u"Main");
  EnableCsm();
  ConfirmOnExitTab(u"Save Changes & Exit");
  EXPECT_EQ(SetupByte(kLaunchCsmByte), 1);
  // Two runs have taken place by now, yet the services may have been installed only once.
  EXPECT_EQ(firmware.handles.InstallCount(SetupServicesProtocol::kGuid), 1u);
}

TEST_F(SessionTest, GraphicsComeBackAfterATextBoxThatClosesByItself) {
  StartSetup();
  const uint32_t page_pixel = firmware.display.Pixel(10, 10);
  efi::Event timer = nullptr;
  Post([&] { EXPECT_EQ(ShowTextInfoBox(u"Note", u"Gone soon", 1, &timer), Status::Success); });
  // Stands for the box's cells, drawn straight over the page.
  std::ranges::fill(firmware.display.pixels, 0xFFFF00FF);
  // Runs past the box's time of 1, after which the page must be drawn again. One pixel near the
  // corner has to regain its old colour, and the one in the middle of a 1024x768 screen must have
  // lost the fill.
  RunFor(1500);
  EXPECT_EQ(firmware.display.Pixel(10, 10), page_pixel);
  EXPECT_NE(firmware.display.Pixel(512, 384), 0xFF00FFu);
}

TEST_F(SessionTest, TenRunsUseNoMoreMemoryThanTwo) {
  AddBootOption(1, u"First Disk");
  AddTestDriver();
  size_t after_second = 0;
  size_t in_use = 0;
  for (int run = 1; run <= 10; ++run) {
    StartSetup();
    OpenTab(u"Advanced");
    FlipFastBoot();
    ConfirmOnExitTab(u"Discard Changes & Exit");
    ASSERT_EQ(result, Status::Success);
    // Drops what the fake firmware itself has recorded, which would otherwise grow with each run
    // and be counted as setup's memory.
    firmware.ForgetRecords();
    in_use = __sanitizer_get_current_allocated_bytes();
    // Data that is created once and then kept may still grow during the first two runs, so the
    // second is the baseline.
    if (run == 2) after_second = in_use;
  }
  EXPECT_LE(in_use, after_second);
}

TEST_F(SessionTest, RequestedPageOpensFirstEvenWhenIkoModeIsTheDefault) {
  SetSetupByte(SetupBytes::kStartMode, 1);
  PowerOn();
  const auto& pages = BuiltInData().pages;
  const auto boot =
      std::ranges::find(pages, FormId::Boot, [](auto& page) { return page.record.form_id; });
  // The request names a page by its form set's class and subclass together with the form id, so
  // the identity is looked up through the page's record.
  const FormSetIdentity& identity = Model().identities.at(boot->record.page_id_index);
  // The request has to be in place before setup starts, because setup takes it on entry and
  // withdraws it.
  Engine().setup_request.Ask(SetupAsker::BootFlowPage,
                             SetupPage{identity.form_set_class, identity.subclass, FormId::Boot});
  StartSetup();
  EXPECT_EQ(Engine().setup_request.LastWithdrawal(), SetupWithdrawal::SetupTaken);
  EXPECT_EQ(FormTitle(), u"Boot");
  EXPECT_TRUE(IsPageShown(Pages().advanced));
}

TEST_F(SessionTest, EndsWithNotFoundWithoutAPointerDriverOrAPageToOpen) {
  PowerOn();
  main_forms.Withdraw();
  deletion_forms.Withdraw();
  StartSetup();
  EXPECT_EQ(result, Status::NotFound);
  EXPECT_TRUE(Model().pages.empty());

  // The forms are back, so the missing pointer driver is the only reason left for the second
  // failure.
  main_forms.Start(ReadBuiltFile("generated/forms/setup_forms.hii"));
  UninstallProtocol<MouseDriverProtocol>(LocateHandles(MouseDriverProtocol::kGuid).front(), mouse);
  StartSetup();
  EXPECT_EQ(result, Status::NotFound);
  EXPECT_FALSE(Engine().setup_running);
}

TEST_F(SessionTest, AnEntryThatFindsNoPageLeavesNothingForTheNextToReviewAgainst) {
  PowerOn();
  main_forms.Withdraw();
  deletion_forms.Withdraw();
  StartSetup();
  ASSERT_EQ(result, Status::NotFound);

  main_forms.Start(ReadBuiltFile("generated/forms/setup_forms.hii"));
  // The stored byte changes between the failed entry and the good one. Had the failed entry kept
  // its values for comparison, F10 would now list Fast Boot as a change.
  SetSetupByte(kFastBootByte, !SetupByte(kFastBootByte));
  StartSetup();
  Key(efi::kScanF10);
  EXPECT_TRUE(Shows(u"You have not made any changes to the BIOS settings."));
}

TEST_F(SessionTest, FirstModeOfTheDesignWidthWinsAndOtherScreensAreScaled) {
  firmware.display.OfferModes({{800, 600}, {1024, 600}, {1024, 768}});
  SelectGraphicsMode1024x768();
  // Two modes are 1024 wide, and the first one offered wins, so the height is 600 in spite of the
  // function's name.
  EXPECT_EQ(firmware.display.Height(), 600u);

  firmware.display.OfferModes({{1280, 1024}});
  StartSetup();
  Key(efi::kScanF1);
  // The button's place in the 1024x768 design is scaled for each axis: 585 becomes 731 across and
  // 551 becomes 734 down. The tolerance allows for rounding.
  EXPECT_NEAR(Locate(u"Ok").x, 585 * 1280 / 1024, 2);
  EXPECT_NEAR(Locate(u"Ok").y, 551 * 1024 / 768, 3);
  SavePng("setup_scaled");
}

TEST_F(SessionTest, SendFormOpensItsFormAsTheFirstTabAndReturnsAfterAnExitRequest) {
  SetSetupByte(SetupBytes::kStartMode, 1);
  SecondFormDriver forms;
  forms.Start(ReadBuiltFile("generated/forms/second_forms.hii"));
  efi::BrowserActionRequest request{};
  // SendForm returns only when its form is closed, so it runs as a program of its own while the
  // test presses keys.
  StartProgram([&] {
    efi::HiiHandle package = forms.Package();
    result = FormBrowser().SendForm(&FormBrowser(), &package, 1, nullptr, 0, nullptr, &request);
  });
  EXPECT_EQ(FormTitle(), u"Second Device");
  EXPECT_FALSE(Shows(u"Tuning"));
  SavePng("setup_send_form");
  Activate(u"Request Exit");
  Click(u"Ok");
  EXPECT_EQ(result, Status::Success);
  EXPECT_EQ(request, efi::BrowserActionRequest::None);
  EXPECT_EQ(PostScreen().ShowPostMessageBox, DefaultPostScreen().ShowPostMessageBox);
}

TEST_F(SessionTest, SetupServicesHandOutTheLiveValuesOnlyDuringARun) {
  StartSetup();
  auto& services = *LocateProtocol<SetupServicesProtocol>();
  void* data = nullptr;
  size_t size = 0;
  // The name is right but the GUID belongs to the form set, and both have to match.
  EXPECT_EQ(services.FindVariableByName(kSetupName, &kMainFormSetGuid, &data, &size),
            Status::NotFound);
  ASSERT_EQ(services.FindVariableByName(kSetupName, &kSetupGuid, &data, &size), Status::Success);
  EXPECT_EQ(size, 450u);
  // Writing through the returned pointer must show in the next question read, which proves that it
  // is the live value and not a copy.
  static_cast<uint8_t*>(data)[kFastBootByte.offset] = 1;
  EXPECT_EQ(GetQuestionNumber(VariableIndex::Setup, kFastBootByte.offset, 1), 1u);

  SetupData published{};
  services.GetSetupData(&published);
  EXPECT_EQ(published.values[VariableIndex::Setup].bytes, data);
  // The table starts with the number of variables, followed by one byte offset for each, counted
  // from the table's own start. The offset of variable i is therefore at index 1 + i.
  ASSERT_EQ(published.variables[0], Model().variables.size());
  const auto* order = reinterpret_cast<const SetupData::Variable*>(
      reinterpret_cast<const uint8_t*>(published.variables) +
      published.variables[1 + VariableIndex::BootOrder]);
  EXPECT_EQ(std::u16string(order->name), u"BootOrder");

  ConfirmOnExitTab(u"Discard Changes & Exit");
  EXPECT_EQ(services.FindVariableByName(kSetupName, &kSetupGuid, &data, &size), Status::NotFound);
  EXPECT_EQ(services.GetSetupData(&published), Status::Success);
  // After the run the call still succeeds but publishes a null pointer, so a caller has to check
  // the pointer as well as the status.
  EXPECT_EQ(published.values, nullptr);
  char16_t text[2] = {};
  EXPECT_EQ(services.ShowTextInputDialog(nullptr, 0, 0, text, 1), Status::NotReady);
  EXPECT_EQ(services.LaunchUserProfile(nullptr), Status::NotReady);
  services.LoadOptimizedDefaults();
  EXPECT_FALSE(Values().reset_needed);
}

}  // namespace
