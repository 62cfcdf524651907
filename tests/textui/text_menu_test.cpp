#include "engine/post/display_services.h"
#include "engine/strings/hii_strings.h"
#include "tests/textui/text_screen_test.h"

namespace {

using Kind = MenuItem::Kind;

constexpr MenuItem kItem{.token = Token(StringId::Monday)};
constexpr MenuItem kSeparator{.token = MenuItem::kSeparatorToken};
constexpr MenuItem kDisabled{.token = Token(StringId::Tuesday), .kind = Kind::Disabled};
constexpr MenuItem kHidden{.token = MenuItem::kHiddenToken};
constexpr MenuItem kHiddenF1{.token = MenuItem::kHiddenToken, .hot_key = {efi::kScanF1}};
constexpr MenuItem kExitF2{.token = 2, .hot_key = {efi::kScanF2}, .kind = Kind::HiddenExitKey};

class TextMenuTest : public TextScreenTest {
 protected:
  Status Show(uint16_t title = 0, uint16_t legend = 0) {
    return ShowTextMenu(nullptr, title, legend, items.data(), items.size(), &selection);
  }

  std::vector<MenuItem> items;
  uint16_t selection = 0;
};

TEST_F(TextMenuTest, ReportsTheCallersIndexOfTheChosenItem) {
  struct Case {
    const char* name;
    std::vector<MenuItem> items;
    uint16_t start;
    std::vector<Key> keys;
    Status status;
    uint16_t selection;
  };
  const Case cases[] = {
      {"skips", {kItem, kSeparator, kDisabled, kItem}, 0, {kDown, kEnter}, Status::Success, 3},
      {"wraps up", {kItem, kItem, kSeparator, kHidden}, 0, {kUp, kEnter}, Status::Success, 1},
      {"wraps down", {kSeparator, kItem, kItem}, 2, {kDown, kEnter}, Status::Success, 1},
      {"start out of range", {kSeparator, kDisabled, kItem}, 0xFFFF, {kEnter}, Status::Success, 2},
      {"start in screen order", {kHidden, kItem, kItem}, 1, {kEnter}, Status::Success, 2},
      {"hidden hot key", {kHiddenF1, kItem, kItem}, 1, {efi::kScanF1}, Status::Success, 0},
      {"nothing selectable", {kDisabled, kSeparator}, 0, {kDown, kEnter, kEsc}, Status::Aborted, 0},
      {"exit key", {kItem, kExitF2}, 0, {kEsc, efi::kScanF2}, Status::Aborted, 0},
      {"all hidden", {kHidden, kExitF2}, 0, {}, Status::Unsupported, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    items = c.items;
    selection = c.start;
    Queue(c.keys);
    EXPECT_EQ(Show(), c.status);
    EXPECT_EQ(selection, c.selection);
    EXPECT_TRUE(script.Finished());
  }
}

TEST_F(TextMenuTest, FollowsWhatACallbackDoesToTheItems) {
  items = {kItem, kItem, {.token = Token(StringId::Friday)}};
  items[1].context = &items[1];
  items[1].callback = [](void* item, void*, uint16_t* index) EFIAPI {
    EXPECT_EQ(*index, 1);
    static_cast<MenuItem*>(item)->kind = Kind::Disabled;
  };
  Queue({kDown, kEnter, kEnter});
  EXPECT_EQ(Show(), Status::Success);
  EXPECT_EQ(selection, 2);
}

TEST_F(TextMenuTest, ALongMenuScrollsAndHugeCaptionsStayOnTheScreen) {
  std::u16string legend;
  for (int line = 0; line < 40; ++line) legend += std::u16string(300, u'l') + u"\r\n";
  items.assign(30, kItem);
  items.back().token = Token(StringId::Friday);

  script.Then([&] {
    EXPECT_EQ(screen.At(1, 0).character, u'┌');
    EXPECT_EQ(screen.At(97, 3).character, u'▲');
    EXPECT_EQ(screen.At(97, 21).character, u'▼');
    EXPECT_EQ(screen.At(98, 29).character, u'┘');
    EXPECT_FALSE(screen.Shows(u"Friday"));
  });
  Queue({kUp});
  script.Then([&] { EXPECT_EQ(screen.TextAt(3, 21, 6), u"Friday"); });
  Queue({kEnter});
  Show(NewStringAllLanguages(kEnginePackage, std::u16string(70, u'漢')),
       NewStringAllLanguages(kEnginePackage, legend));
  EXPECT_EQ(selection, 29);
  EXPECT_FALSE(screen.Shows(u"Friday"));
}

}  // namespace
