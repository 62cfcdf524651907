#include "engine/health/driver_health.h"

#include "engine/boot/boot_launch.h"
#include "engine/model/records.h"
#include "engine/post/post_protocol.h"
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
    if (child || !states.contains(controller)) return Status::Unsupported;
    *status = states[controller];
    return Status::Success;
  }

  Status Mend(efi::Handle controller, efi::Handle, void*) {
    states[controller] = HealthStatus::Healthy;
    return Status::Success;
  }

  efi::Handle handle;
  std::map<efi::Handle, HealthStatus> states;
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

}  // namespace
