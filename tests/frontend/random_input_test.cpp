// Seeded random keys, clicks and drags through whole setup runs. The sanitizers and a watchdog are
// the judges. RANDOM_INPUT_SEED and RANDOM_INPUT_COUNT choose another run than the short one.
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "platform/protocols/setup_preferences.h"
#include "tests/fakes/fake_volume.h"
#include "tests/fakes/host_files.h"
#include "tests/fixtures/frontend/dashboard_fixture.h"

namespace {

// The alarm is set again before each input, so this limits a single step and not the whole run. If
// it expires, the signal ends the process.
constexpr unsigned kHangSeconds = 120;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr std::u16string_view kPreferenceNames[] = {kChangeLogName, kFavoritesDeletedName,
                                                    kFavoritesName, kLauncherOrderName};

// Chance alone would seldom get to some of these, so each gets its share of the input.
enum class Start {
  Iko,
  Fans,
  Advanced,
  Boot,
  Favorites,
  Search,
  Launcher,
  Flash,
  Profiles,
  Security
};
// Counted from the last entry, so Security has to stay last when a start is added.
constexpr int kStartCount = static_cast<int>(Start::Security) + 1;

// A variable that is unset gives the fallback, while one that holds no number gives 0. A count of
// 0 opens the page and sends no input.
unsigned Setting(const char* name, unsigned fallback) {
  const char* text = std::getenv(name);
  return text ? std::strtoul(text, nullptr, 10) : fallback;
}

class RandomInputTest : public DashboardTest, public testing::WithParamInterface<int> {
 protected:
  // A pending alarm would otherwise go off in whatever test runs next.
  ~RandomInputTest() override { alarm(0); }

  // Gives 0 to limit - 1. The limit must not be 0, so AnyText looks for an empty list before it
  // calls this.
  int Below(size_t limit) { return static_cast<int>(random_() % limit); }
  Point AnyPoint() { return {Below(kScreenWidth), Below(kScreenHeight)}; }

  // Texts are where the buttons, tabs and rows are.
  Point AnyText() {
    std::vector<ScreenText> texts = Texts();
    // Texts out of sight have an empty area and no middle to click on.
    std::erase_if(texts, [](const ScreenText& text) { return text.area.IsEmpty(); });
    if (texts.empty()) return AnyPoint();
    const Rect area = texts[Below(texts.size())].area;
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  }

  // The operating system can write these.
  void SpoilPreferences() {
    for (const std::u16string_view name : kPreferenceNames) {
      // Each preference is left alone half of the time, so a run can mix absent and damaged ones.
      if (Below(2)) continue;
      Bytes data(1 + Below(48));
      // About half of the bytes are 0 to 3 and the others are arbitrary. Small values make
      // plausible counts and flags, which get further into a parser than plain noise.
      for (uint8_t& byte : data) byte = Below(Below(2) ? 4 : 256);
      firmware.variables.Set(name, kSetupPreferencesGuid, data);
    }
  }

  void Open(Start start) {
    // The dashboard already stands on this page, so there is nothing to open.
    if (start == Start::Iko) return;
    Key(efi::kScanF7);
    const Ref<PageItem> advanced = Pages().advanced;
    ASSERT_TRUE(IsPageShown(advanced));
    switch (start) {
      // The tabs belong to the advanced page, so these cases return before the final check, which
      // expects that page to be gone.
      case Start::Advanced:
        return OpenTab(u"Advanced");
      case Start::Boot:
        return OpenTab(u"Boot");
      case Start::Security:
        OpenTab(u"Main");
        return Activate(u"Security");
      case Start::Fans:
        Key(efi::kScanF6);
        break;
      case Start::Favorites:
        Key(efi::kScanF3);
        break;
      case Start::Search:
        Key(efi::kScanF9);
        break;
      case Start::Launcher:
        Key(efi::kScanEsc);
        Click(u"Ok");
        break;
      default:
        // Flash and Profiles are left for this branch, and both are reached from the Tool tab.
        OpenTab(u"Tool");
        Activate(start == Start::Flash ? u"Iko Flash 3 Utility" : u"User Profile");
    }
    EXPECT_FALSE(IsPageShown(advanced));
  }

  void GiveAnyInput() {
    constexpr std::u16string_view kCharacters = u"\t\t\b +-0159aeoF.%";
    // One roll picks the kind, and each limit is the sum of the shares so far: 22 percent
    // navigation keys, 8 percent function keys, 4 percent Escape and so on, with the last 6
    // percent left for drags.
    const int kind = Below(100);
    // The scan codes run from Up = 1 to Page Down = 10, so adding 0 to 9 reaches each of them.
    if (kind < 22) return Key(efi::kScanUp + Below(efi::kScanPageDown));
    if (kind < 30) return Key(efi::kScanF1 + Below(12));
    if (kind < 34) return Key(efi::kScanEsc);
    if (kind < 48) return Enter();
    // The set holds three tabs, which makes a tab three times as likely as any other character.
    if (kind < 60) return Type(kCharacters.substr(Below(kCharacters.size()), 1));
    if (kind < 82) return Click(AnyText());
    if (kind < 90) return Click(AnyPoint());
    if (kind < 92) return Click(AnyText(), MouseButtonCode::Right);
    if (kind < 94) return Wheel(Below(7) - 3);
    const Point from = Below(2) ? AnyText() : AnyPoint();
    Drag(from, AnyPoint());
  }

  FakeVolume drive;

 private:
  // Each seed owns a block of ten numbers: seed 1 gives 10 to 19 and seed 2 gives 20 to 29, so no
  // start page repeats another's sequence.
  std::mt19937 random_{Setting("RANDOM_INPUT_SEED", 1) * kStartCount + GetParam()};
};

TEST_P(RandomInputTest, SetupSurvives) {
  for (uint16_t number = 1; number <= 3; ++number) AddBootOption(number, u"Disk");
  AddTestDriver();
  drive.AddFile(u"\\raw.CAP", ReadBuiltFile("board/update/raw.CAP"));
  drive.AddFile(u"\\old\\noise.CMO", Bytes(100, 0x5A));
  // The preferences are damaged before the dashboard starts, so that its first read already meets
  // them.
  SpoilPreferences();
  StartDashboard();
  Open(static_cast<Start>(GetParam()));
  // The count is shared among the starts: the default of 500 gives each of the ten 50 inputs.
  for (unsigned left = Setting("RANDOM_INPUT_COUNT", 500) / kStartCount; left > 0; --left) {
    alarm(kHangSeconds);
    // Random input can end setup. It is then opened again, so that the inputs left over still have
    // something to act on.
    if (result) StartSetup();
    GiveAnyInput();
  }
}

// The end of the range is excluded, so the parameters are 0 to 9, one for each Start.
INSTANTIATE_TEST_SUITE_P(FromEachPage, RandomInputTest, testing::Range(0, kStartCount));

}  // namespace
