// Each variable write of a save fails in turn.
#include <algorithm>

#include "engine/boot/boot_options.h"
#include "platform/base/text.h"
#include "platform/protocols/setup_preferences.h"
#include "tests/fixtures/frontend/setup_fixture.h"

namespace {

// More than a save makes; the test checks that.
constexpr size_t kMostWrites = 18;

class FailingSaveTest : public SetupTest, public testing::WithParamInterface<size_t> {
 protected:
  std::vector<uint16_t> StoredOrder() const {
    return ParseOptionOrder(firmware.variables.Get(u"BootOrder", efi::kGlobalVariableGuid));
  }

  void Save() {
    Key(efi::kScanF10);
    Click(u"Ok");
  }
};

TEST_P(FailingSaveTest, SetupSaysSoAndNoBootOptionIsLost) {
  AddBootOption(1, u"First Disk");
  AddBootOption(2, u"Second Disk");
  AddBootOption(3, u"Third Disk");
  StartSetup();
  OpenTab(u"Boot");
  Activate(u"Fast Boot");
  Choose(u"Boot Option #1", u"Third Disk");
  Choose(u"Boot Option #2", u"Disabled");

  size_t writes = 0;
  std::u16string failed;
  firmware.variables.on_write = [&](const FakeVariables::Variable& write) {
    if (!(write.attributes & efi::kVariableNonVolatile) || writes++ != GetParam())
      return Status::Success;
    failed = write.name;
    return Status::DeviceError;
  };
  Save();
  firmware.variables.on_write = nullptr;
  SCOPED_TRACE("the failed write: " + Narrow(failed));
  EXPECT_LE(writes, kMostWrites);
  EXPECT_TRUE(std::ranges::is_permutation(StoredOrder(), std::array{1, 2, 3}));

  // These two hold no setting, so they are no reason to keep the user in setup.
  if (failed == kChangeLogName || failed == u"SetUpdateCountVar") {
    EXPECT_NE(firmware.debug_text.find("Device Error"), std::string::npos) << firmware.debug_text;
  } else if (failed == kFavoritesName || failed == kLauncherOrderName) {
    // The settings themselves are saved, and so is the log of their changes.
    ASSERT_TRUE(Shows(u"The settings were saved, but"));
    Enter();
    EXPECT_FALSE(firmware.variables.Get(kChangeLogName, kSetupPreferencesGuid).empty());
    EXPECT_TRUE(firmware.resets.empty());
    Save();
  } else if (!failed.empty()) {
    ASSERT_TRUE(Shows(u"The settings could not be saved"));
    EXPECT_TRUE(firmware.resets.empty());
    Enter();
    Save();
  }
  EXPECT_FALSE(IsInSetup());
  EXPECT_EQ(StoredOrder(), (std::vector<uint16_t>{3, 1, 2}));  // The disabled one is last.
}

INSTANTIATE_TEST_SUITE_P(EachWrite, FailingSaveTest, testing::Range(size_t{0}, kMostWrites));

}  // namespace
