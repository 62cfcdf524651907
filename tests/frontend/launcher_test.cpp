// The launcher and its boot pages, the change review, the search and the favourites.

#include "engine/base/model.h"
#include "frontend/forms/favorites.h"
#include "frontend/items/item_content.h"
#include "frontend/items/pages.h"
#include "frontend/launcher/boot_menu.h"
#include "frontend/launcher/boot_pages.h"
#include "frontend/review/stored_change_log.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/protocols/setup_preferences.h"
#include "tests/fixtures/frontend/setup_fixture.h"

namespace {

// Stored and Preset work on the variables directly, before or after setup runs, while the other
// helpers act as a user would. Both take the preferences GUID unless another is given.
class PreferencesTest : public SetupTest {
 protected:
  Bytes Stored(std::u16string_view name, const Guid& guid = kSetupPreferencesGuid) {
    return firmware.variables.Get(name, guid);
  }

  void Preset(std::u16string_view name, const Bytes& data,
              const Guid& guid = kSetupPreferencesGuid) {
    firmware.variables.Set(name, guid, data, efi::kVariableNvBsRt);
  }

  // Refuses writes by name alone, whatever their GUID, and stays in force until on_write is
  // replaced. The hook keeps only a view of the name, so the text must outlive it, as literals and
  // constants do.
  void FailWrites(std::u16string_view name) {
    firmware.variables.on_write = [name](const FakeVariables::Variable& write) {
      return write.name == name ? Status::DeviceError : Status::Success;
    };
  }

  void ChangeASetting() {
    OpenTab(u"Boot");
    Activate(u"Fast Boot");
  }

  // Enter confirms the review that F10 opens. When a write fails, a message stays open afterwards
  // and needs an Enter of its own.
  void Save() {
    Key(efi::kScanF10);
    Enter();
  }

  // A failed ASSERT returns only from this helper, and the calling test goes on.
  void LeaveForLauncher() {
    Key(efi::kScanEsc);
    ASSERT_TRUE(Shows(u"Quit without saving?"));
    Click(u"Ok");
    ASSERT_TRUE(Shows(u"Start"));
  }

  void Search(std::u16string_view query) {
    // Four backspaces clear the box because the queries that are followed by another one have at
    // most three letters. A longer one would need more.
    Type(u"\b\b\b\b");
    Type(query);
    Enter();
  }
};

TEST_F(PreferencesTest, TheReviewListsAndLogsTheChanges) {
  StartSetup();
  Key(efi::kScanF10);
  EXPECT_TRUE(Shows(u"You have not made any changes to the BIOS settings."));
  Click(u"Cancel");
  ChangeASetting();
  Key(efi::kScanF10);
  SavePng("review");
  const std::u16string line = u"Fast Boot [Disabled]->[Enabled]";
  EXPECT_TRUE(Shows(line));
  Enter();
  EXPECT_EQ(firmware.resets.size(), 1u);
  const auto log = ToElements<char16_t>(Stored(kChangeLogName));
  // The size of the literal counts its terminator: 21 characters and one more make 22, which skips
  // the stamp and the unit that ends it.
  const size_t kStampLength = std::size(u"[YYYY/MM/DD hh:mm:ss]");
  ASSERT_GT(log.size(), kStampLength);
  EXPECT_EQ(std::u16string(log.begin() + kStampLength, log.end()), line + u'\0');
}

TEST_F(PreferencesTest, KeysOfTheModePagesAskNothingOnTheLauncher) {
  StartSetup();
  LeaveForLauncher();
  for (const uint16_t key :
       {efi::kScanF1, efi::kScanF2, efi::kScanF5, efi::kScanF10, efi::kScanEsc}) {
    Key(key);
    EXPECT_TRUE(IsPageShown(Pages().launcher)) << key;
  }
  EXPECT_TRUE(IsInSetup());
}

// The log is written only for settings that were really stored, so a refused write of them leaves
// it absent. Setup must still be usable: the message closes and the launcher can be reached.
TEST_F(PreferencesTest, AFailedWriteKeepsSetupOpenAndLogsNothing) {
  StartSetup();
  ChangeASetting();
  FailWrites(u"Setup");
  Save();
  EXPECT_TRUE(IsInSetup());
  EXPECT_TRUE(Stored(kChangeLogName).empty());
  Enter();
  LeaveForLauncher();
}

TEST_F(PreferencesTest, AFailedWriteOfTheFavouritesIsReported) {
  StartSetup();
  FailWrites(kFavoritesName);
  Save();
  // The settings themselves went through here, but the reset is held back so that the message can
  // be read.
  EXPECT_TRUE(firmware.resets.empty());
  EXPECT_TRUE(Shows(u"The settings were saved, but My Favorite could not be saved."));
}

// The first save stored the settings and its review, and setup stayed open; the next one stores
// the reviews of both.
TEST_F(PreferencesTest, ASaveAfterOneThatLostTheFavouritesLogsBothReviews) {
  StartSetup();
  ChangeASetting();
  FailWrites(kFavoritesName);
  Save();
  ASSERT_TRUE(Shows(u"The settings were saved, but My Favorite could not be saved."));
  Enter();
  firmware.variables.on_write = nullptr;
  Save();
  EXPECT_EQ(firmware.resets.size(), 1u);
  const std::vector<std::u16string> log = ParseChangeLog(Stored(kChangeLogName));
  // Each review begins with a stamp in brackets and the lines of changes do not, so two such lines
  // mean two reviews.
  EXPECT_EQ(std::ranges::count_if(log, [](const auto& line) { return line.starts_with(u'['); }), 2);
}

TEST_F(PreferencesTest, SearchFindsARowThatCanBeChanged) {
  StartSetup();
  Key(efi::kScanF9);
  Search(u"a");
  EXPECT_TRUE(Shows(u"A query requires a minimum of two characters."));
  Enter();
  Search(u"zzq");
  EXPECT_TRUE(Shows(u"Your Search 'ZZQ' did not match any results."));
  Enter();
  EXPECT_FALSE(Shows(u"Not Found"));
  Search(u"setup mo");
  SavePng("search");
  // A driver arrives while the results are on the screen; the row that was found must still open
  // its choices and change the setting.
  AddTestDriver();
  RunFor(2000);
  Click(u"Advanced Mode");
  Click(u"Iko Mode");
  Key(efi::kScanEsc);
  OpenTab(u"Boot");
  Activate(u"Boot Configuration");
  // Reads the value in the question's own form, which proves that the search result changed the
  // setting and not a copy of it.
  EXPECT_EQ(ValueOf(u"Setup Mode"), u"Iko Mode");
}

TEST_F(PreferencesTest, DeletingAllFavouritesLasts) {
  StartSetup();
  OpenTab(u"My Favorites");
  SavePng("favorites_tab");
  EXPECT_FALSE(FavoriteQuestions().empty());
  Key(efi::kScanF3);
  SavePng("favorites_page");
  Click(u"Delete All");
  Key(efi::kScanEsc);
  EXPECT_TRUE(FavoriteQuestions().empty());
  Save();
  EXPECT_TRUE(Stored(kFavoritesName).empty());
  // An absent list brings the default favourites back, so an emptied one needs this separate mark
  // to stay empty.
  EXPECT_EQ(Stored(kFavoritesDeletedName), Bytes{1});
}

TEST_F(PreferencesTest, EveryQuestionCanBeAFavourite) {
  StartSetup();
  ForEachControl([](const ControlRecord& control) { AddFavoriteEntry(control); });
  // The number is a lower bound that proves the loop reached the bulk of the questions, and the
  // stored size below is held against the same bound.
  EXPECT_GT(FavoriteQuestions().size(), 150u);
  AddTestDriver();
  OpenTab(u"My Favorites");
  RunFor(2000);
  Key(efi::kScanF3);
  Key(efi::kScanEsc);
  Save();
  EXPECT_GT(Stored(kFavoritesName).size(), 150 * sizeof(FavoriteEntry));
}

// The log has three bytes, which is no whole number of 16-bit characters, and the launcher order
// names item 5 twice. Setup falls back to its defaults, and the save replaces that order with 5,
// 6, 7, 8, 9, each number stored low byte first.
TEST_F(PreferencesTest, MalformedVariablesCountAsAbsent) {
  Preset(kFavoritesName, {1, 2, 3, 4, 5});
  Preset(kChangeLogName, {'A', 0, 'B'});
  Preset(kLauncherOrderName, {5, 0, 5, 0}, kLauncherOrderGuid);
  StartSetup();
  EXPECT_FALSE(FavoriteQuestions().empty());
  Click(u"Last Modified");
  SavePng("last_modified");
  Key(efi::kScanEsc);
  Save();
  EXPECT_EQ(Stored(kLauncherOrderName, kLauncherOrderGuid), (Bytes{5, 0, 6, 0, 7, 0, 8, 0, 9, 0}));
}

TEST_F(PreferencesTest, TheLauncherStoresItsOrderAndTheBootOrder) {
  AddBootOption(1, u"Apple");
  AddBootOption(2, u"Banana");
  AddBootOption(3, u"Cherry");
  StartSetup();
  LeaveForLauncher();
  SavePng("launcher");
  Drag(Locate(u"Shell"), Locate(u"Setup"));
  Click(u"Boot");
  SavePng("boot_page");
  Drag(Locate(u"Cherry"), Locate(u"Apple"));
  Key(efi::kScanEsc);
  Click(u"Ok");
  const Bytes order = {3, 0, 1, 0, 2, 0};
  // Cherry is option 3 and was dropped on option 1, which gives 3, 1, 2. Leaving the page and
  // confirming stores it, without the save of the settings.
  EXPECT_EQ(Stored(u"BootOrder", efi::kGlobalVariableGuid), order);

  Key(efi::kScanEnd);
  // Enter acts on whatever has the focus, so the test stops here unless End has reached the last
  // entry.
  ASSERT_EQ(Focused(), u"BBS");
  Enter();
  SavePng("bbs_page");
  Click(u"Apple");
  EXPECT_EQ(booted, std::vector<uint16_t>{1});

  Key(efi::kScanEsc);
  Click(u"Ok");
  Click(u"Setup");
  Save();
  // Item 7 was dragged to the place of item 5, and the others moved along in their old order.
  EXPECT_EQ(Stored(kLauncherOrderName, kLauncherOrderGuid), (Bytes{7, 0, 5, 0, 6, 0, 8, 0, 9, 0}));
  // A second start has to read the order back from the variable, which shows in the places of the
  // icons from left to right.
  StartSetup();
  LeaveForLauncher();
  EXPECT_LT(Locate(u"Shell").x, Locate(u"Setup").x);
  EXPECT_LT(Locate(u"Setup").x, Locate(u"Exit").x);
}

TEST_F(PreferencesTest, ABootRowShowsTheClassOfItsDevice) {
  const auto legacy = [](uint8_t device_type) {
    // The data of a BBS node starts with a 16-bit device type, low byte first, then 16 bits of
    // status flags and a text, here just its terminator.
    return DevicePath().Append(efi::NodeKind::Bbs, Bytes{device_type, 0, 0, 0, 0});
  };
  // A CD-ROM node carries a 4-byte boot entry and two 8-byte numbers for start and size, 20 bytes
  // in all.
  const Bytes whole_disc(20, 0);
  AddBootOption(1, u"Disc", DevicePath().Append(efi::NodeKind::CdRom, whole_disc));
  AddBootOption(2, u"Stick", legacy(5));
  AddBootOption(3, u"Floppy", legacy(1));
  AddBootOption(4, u"Legacy disc", legacy(3));
  AddBootOption(5, u"Network", legacy(0x80));
  AddBootOption(6, u"Drive");
  StartSetup();
  const std::pair<uint16_t, BootClass> expected[] = {
      {1, BootClass::Optical}, {2, BootClass::Usb},  {3, BootClass::Floppy},
      {4, BootClass::Optical}, {5, BootClass::Disk}, {6, BootClass::Disk},
      {9, BootClass::Disk},
  };
  for (const auto& [number, boot_class] : expected) {
    EXPECT_EQ(ClassifyBootOption(number), boot_class) << number;
  }
  Post(OpenBootPage);
  SavePng("boot_classes");
  EXPECT_TRUE(Shows(u"Legacy disc"));
}

TEST_F(PreferencesTest, RemovingAFavouriteKeepsTheOthersInOrderAndUpdatesTheTab) {
  StartSetup();
  OpenTab(u"My Favorites");
  std::vector<ControlRecord> expected = FavoriteQuestions();
  std::erase_if(expected,
                [](auto& question) { return QuestionPromptText(question) == u"Fast Boot"; });
  Key(efi::kScanF3);
  Click(u"Fast Boot");
  Key(efi::kScanDelete);
  EXPECT_FALSE(Shows(u"Fast Boot"));
  // Compares length and order as well as the entries, matching each pair by its origin.
  EXPECT_TRUE(std::ranges::equal(FavoriteQuestions(), expected, &ControlRecord::SameOrigin));
  Key(efi::kScanEsc);
  EXPECT_FALSE(FindRow(u"Fast Boot"));

  Key(efi::kScanF3);
  Click(u"Recover Default");
  Click(u"SATA Mode");
  Key(efi::kScanF4);
  // F4 on the favourites page jumps to the form that holds the chosen question and puts the focus
  // on its row.
  EXPECT_EQ(Focused(), u"SATA Mode");
  EXPECT_EQ(FormTitle(), u"SATA Configuration");
}

TEST_F(PreferencesTest, TheBootMenuSkipsADisabledItem) {
  for (uint16_t number = 0; number < 4; ++number) AddBootOption(number, Format(u"Disk %d", number));
  Bytes option = Stored(u"Boot0001", efi::kGlobalVariableGuid);
  // Clears the low byte of the attributes, and with it the active flag.
  option[0] = 0;
  Preset(u"Boot0001", option, efi::kGlobalVariableGuid);
  StartSetup();
  Post(OnBootMenuButton);
  SavePng("boot_menu");
  EXPECT_FALSE(Shows(u"Disk 1"));
  // The focus starts on Disk 0, and with Disk 1 left out one step down reaches Disk 2, which is
  // the option booted.
  Key(efi::kScanDown);
  Enter();
  EXPECT_EQ(booted, std::vector<uint16_t>{2});
}

}  // namespace
