#include "textui/boot_popup.h"

#include "engine/base/post_protocol.h"
#include "engine/boot/boot_options.h"
#include "platform/base/format.h"
#include "platform/base/protocols.h"
#include "tests/fixtures/engine/model_fixture.h"
#include "tests/textui/text_screen_test.h"

namespace {

using Launches = std::vector<int>;

class BootPopupTest : public WithTextScreen<ModelTest> {
 protected:
  BootPopupTest() {
    UnpackSetupDataHeader(setup_data.Build());
    firmware.variables.on_write = [this](const FakeVariables::Variable& write) {
      if (write.name == u"BootCurrent" && !write.data.empty()) launches_.push_back(write.data[0]);
      return Status::Success;
    };
  }

  // Nothing can be loaded, so every launch returns.
  void AddOptions(uint16_t count) {
    for (uint16_t number = 0; number < count; ++number) {
      options.push_back({.number = number,
                         .attributes = BootOption::kActive,
                         .description = Format(u"Device %d", number)});
    }
  }

  Launches Choose(uint16_t item) {
    BootPopup().selection_index = item;
    BootPopupSelection();
    return std::exchange(launches_, {});
  }

  std::vector<BootOption>& options = LoadOptions().boot.options;

 private:
  Launches launches_;
};

TEST_F(BootPopupTest, BootsTheChoiceAndThenTheOtherEnabledItems) {
  AddOptions(4);
  options[2].attributes = 0;
  ASSERT_EQ(PrepareBootPopupList(), Status::Success);
  EXPECT_EQ(firmware.variables.Get(kBootNowCountName, kBootNowCountGuid), (Bytes{4, 0}));
  EXPECT_EQ(BootPopup().list[3].name, u"Device 3");

  EXPECT_EQ(Choose(1), (Launches{1, 0, 3}));
  options[0].attributes = 0;
  EXPECT_EQ(Choose(0), (Launches{1, 3}));
  Engine().setup_request.Ask(SetupAsker::SetupKey);
  EXPECT_EQ(Choose(1), Launches{});
}

TEST_F(BootPopupTest, AnUnreadableCountMeansTwoEntries) {
  AddOptions(1);
  firmware.variables.on_write = [](const auto&) { return Status::OutOfResources; };
  PrepareBootPopupList();
  ASSERT_EQ(BootPopup().list.size(), 2u);
  EXPECT_EQ(BootPopup().list[1].name, u"");
}

TEST_F(BootPopupTest, TheBbsMenuShortensCopiesOfTheNamesAndScrolls) {
  const std::u16string long_name = u"123456789012345678901234567890";
  AddOptions(10);
  options[0].description = long_name;
  options[1].description = long_name.substr(0, 28);
  PrepareBootPopupList();

  script.Then([&] {
    EXPECT_EQ(screen.TextAt(30, 8, 8), u"BBS MENU");
    EXPECT_EQ(screen.TextAt(17, 10, 35), u"│  1234567890123456789012345...   │");
    EXPECT_EQ(screen.TextAt(17, 11, 35), u"│  1234567890123456789012345678   │");
    EXPECT_EQ(screen.TextAt(17, 17, 35), u"│  Device 7                      ▼│");
  });
  Queue(std::vector(12, kDown));
  script.Then([&] {
    EXPECT_EQ(screen.TextAt(17, 10, 35), u"│  Device 2                      ▲│");
    EXPECT_EQ(screen.At(20, 17).attribute, 0x0F);
  });
  Queue({kUp, kEnter});
  RunBbsMenuPopup();
  EXPECT_EQ(BootPopup().selection_index, 8);
  EXPECT_EQ(options[0].description, long_name);
}

TEST_F(BootPopupTest, TheBbsMenuEndsEvenOnAStuckKeyboard) {
  AddOptions(2);
  PrepareBootPopupList();
  firmware.keyboard.PushKey(efi::kScanNone);  // Only so that the keyboard's event signals.
  firmware.keyboard.input.ReadKeyStroke = [](efi::SimpleTextInput*, efi::InputKey* key) EFIAPI {
    *key = {.character = u'\r'};
    return Status::Success;
  };
  RunBbsMenuPopup();
  EXPECT_EQ(BootPopup().selection_index, 0);
}

TEST_F(BootPopupTest, TheMenuHidesDisabledItemsAndOffersSetup) {
  efi::Handle handle = nullptr;
  InstallProtocol(handle, PostScreen());
  Engine().post_status.Enter(PostStatus::BootPopup);
  AddOptions(3);
  options[1].attributes = 0;
  PrepareBootPopupList();

  Queue({kDown, kEnter});
  RunGraphicalBootMenu();
  EXPECT_EQ(BootPopup().selection_index, 2);
  EXPECT_FALSE(Engine().setup_request.Stands());

  Queue({kUp, kEnter});
  RunGraphicalBootMenu();
  EXPECT_TRUE(Engine().setup_request.Stands());
}

}  // namespace
