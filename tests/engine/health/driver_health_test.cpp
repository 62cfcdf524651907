#include "engine/health/driver_health.h"

#include "engine/base/post_protocol.h"
#include "engine/base/records.h"
#include "engine/boot/boot_launch.h"
#include "platform/base/protocols.h"
#include "tests/engine/boot/boot_fixture.h"
#include "tests/fakes/fake_volume.h"
#include "tests/fakes/thunk.h"

namespace {

using efi::HealthStatus;

// A driver without names.
struct FakeHealthDriver : efi::DriverHealth {
  FakeHealthDriver()
      : efi::DriverHealth{kMethod<efi::DriverHealth, &FakeHealthDriver::Report>,
                          kMethod<efi::DriverHealth, &FakeHealthDriver::Mend>},
        handle(Firmware().handles.Add<efi::DriverHealth>(*this)) {}

  Status Report(efi::Handle controller, efi::Handle child, HealthStatus* status,
                efi::HealthMessage**, efi::HiiHandle*) {
    ++questions;
    std::map<efi::Handle, HealthStatus>& answers = child ? children[controller] : states;
    const auto found = answers.find(child ? child : controller);
    if (found == answers.end()) return Status::Unsupported;
    *status = found->second;
    return Status::Success;
  }

  Status Mend(efi::Handle controller, efi::Handle, void*) {
    states[controller] = HealthStatus::Healthy;
    return Status::Success;
  }

  efi::Handle handle;
  std::map<efi::Handle, HealthStatus> states;
  std::map<efi::Handle, std::map<efi::Handle, HealthStatus>> children;  // By controller.
  size_t questions = 0;
};

template <uint8_t kButton>
Status EFIAPI Press(const char16_t*, const char16_t*, MessageBoxType, uint8_t* selection) {
  *selection = kButton;
  return Status::Success;
}

using Health = BootTest;

TEST_F(Health, ABootDeviceIsRepairedAndItsImageLoadedAtTheSecondTry) {
  const efi::FormBrowser2 browser{};
  firmware.handles.Add(browser);
  FakeVolume disk(SataDrivePath());
  FakeHealthDriver driver;
  driver.states[disk.handle] = HealthStatus::RepairRequired;
  int loads = 0;
  firmware.images.on_load = [&](const DevicePath&, ByteView) {
    ++loads;
    return driver.states[disk.handle] == HealthStatus::Healthy ? Status::Success
                                                               : Status::DeviceError;
  };
  EXPECT_EQ(LaunchBootDevicePath(SataDrivePath().AppendFile(u"\\a.efi"), {}, true),
            Status::Success);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(firmware.images.started.size(), 1u);
}

TEST_F(Health, NamelessControllersAreListedAndAConfirmedRebootRepairsFirst) {
  FakeVolume first(SataDrivePath(0)), second(SataDrivePath(1)), third(SataDrivePath(2));
  FakeHealthDriver driver;
  driver.states = {{first.handle, HealthStatus::RebootRequired},
                   {second.handle, HealthStatus::RepairRequired},
                   {third.handle, HealthStatus{77}}};
  EXPECT_EQ(GetDriverHealthEntryText(0), Format(u"Driver At Handle %x", driver.handle));
  EXPECT_FALSE(GetDriverHealthEntryText(1));
  UpdateHealthControllerCount(0);
  EXPECT_EQ(GetControllerHealthText(0),
            Format(u"Controller %x Child 0     Reboot Required", first.handle));
  EXPECT_EQ(GetControllerHealthText(2), Format(u"Controller %x Child 0", third.handle));

  ControlRecord link;
  PostScreen().ShowPostMessageBox = Press<1>;
  RunDriverHealthOperation(link, 0);
  EXPECT_TRUE(firmware.resets.empty());
  PostScreen().ShowPostMessageBox = Press<0>;
  RunDriverHealthOperation(link, 0);
  EXPECT_EQ(firmware.resets, std::vector{efi::ResetType::Cold});
  EXPECT_EQ(driver.states[second.handle], HealthStatus::Healthy);
}

TEST_F(Health, OnlyTheChildrenThatAControllerHasAreAskedAfter) {
  FakeVolume disk(SataDrivePath(0)), partition(SataDrivePath(1));
  for (uint8_t port = 0; port < 100; ++port) firmware.handles.AddPath(UsbDrivePath(port));
  FakeHealthDriver driver;
  void* unused = nullptr;
  BootServices().OpenProtocol(disk.handle, &efi::BlockIo::kGuid, &unused, driver.handle,
                              partition.handle, efi::kOpenByChildController);
  driver.states = {{disk.handle, HealthStatus::Healthy}};
  driver.children[disk.handle] = {{partition.handle, HealthStatus::ReconnectRequired}};

  UpdateHealthControllerCount(0);
  // Each handle alone, and the one child.
  EXPECT_EQ(driver.questions, AllHandles().size() + 1);
  EXPECT_EQ(GetControllerHealthText(0), Format(u"Controller %x Child 0     Healthy", disk.handle));
  EXPECT_EQ(GetControllerHealthText(1), Format(u"Controller %x Child %x     Reconnect Required",
                                               disk.handle, partition.handle));
  EXPECT_FALSE(GetControllerHealthText(2));
}

}  // namespace
