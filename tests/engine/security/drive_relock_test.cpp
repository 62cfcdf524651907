#include "engine/security/drive_relock.h"

#include "platform/base/format.h"
#include "tests/fixtures/engine/engine_fixture.h"

namespace {

constexpr uint16_t kUnlocked = 0x03;

alignas(8) AtaDevice drives[3];
std::string sent;

class DriveRelockTest : public EngineTest {
 protected:
  DriveRelockTest() {
    sent.clear();
    for (AtaDevice& drive : drives) {
      drive = {.sata_features = 0x40, .security_status = kUnlocked, .link = {&bus.devices}};
    }
  }

  // Links the head to the first drive, and each drive to the one that `next` names; -1 is the
  // head and -2 a null link.
  void Link(const std::vector<int>& next) {
    const auto link_of = [this](int index) {
      return index == -2 ? nullptr : index == -1 ? &bus.devices : &drives[index].link;
    };
    bus.devices.next = &drives[0].link;
    int from = 0;
    for (int to : next) drives[from++].link.next = link_of(to);
  }

  std::string Listed() {
    std::string indices;
    for (const AtaDrive& drive : ListAtaDrives(bus)) indices += Format("%d", drive.device - drives);
    return indices;
  }

  AtaBusProtocol bus{.ExecuteNonDataCommand = [](AtaDevice* drive, AtaCommand*) EFIAPI {
    sent += Format("%d", drive - drives);
    return Status::Success;
  }};
};

TEST_F(DriveRelockTest, TheWalkEndsAtTheHeadANullLinkOrADriveMetBefore) {
  const std::pair<std::vector<int>, std::string> cases[] = {
      {{1, 2, -1}, "012"},  // The ring closes through the head.
      {{1, -2}, "01"},      // It is cut short.
      {{1, 0}, "01"},       // It closes without the head.
      {{0}, "0"},           // A drive leads to itself.
  };
  for (const auto& [next, listed] : cases) {
    Link(next);
    EXPECT_EQ(Listed(), listed) << listed;
  }
  bus.devices.next = &bus.devices;
  EXPECT_EQ(Listed(), "");
  bus.devices.next = nullptr;
  EXPECT_EQ(Listed(), "");
}

TEST_F(DriveRelockTest, ADriveThatLeadsToItselfGetsOneCommand) {
  Link({0});
  firmware.handles.Add(bus);
  DisableSataSettingsPreservation();
  EXPECT_EQ(sent, "0");
}

TEST_F(DriveRelockTest, ARecordWithoutItsWholeLinkIsNotRead) {
  drives[0].sata_capabilities = 0x1234;
  const ByteView record = BytesOf(drives[0]);
  const auto facts = ReadAtaDevice(record);
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->sata_capabilities, 0x1234);
  EXPECT_EQ(facts->sata_features, 0x40);
  EXPECT_EQ(facts->security_status, kUnlocked);
  EXPECT_EQ(facts->next, &bus.devices);
  EXPECT_FALSE(ReadAtaDevice(record.first(record.size() - 1)));
  EXPECT_FALSE(ReadAtaDevice({}));
}

}  // namespace
