// A whole fake firmware for host tests. While one lives, BootServices(), RuntimeServices() and the
// hardware seam lead to it. It starts with consoles, a display and the HII services installed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/firmware.h"
#include "tests/fakes/fake_console.h"
#include "tests/fakes/fake_display.h"
#include "tests/fakes/fake_events.h"
#include "tests/fakes/fake_firmware_volume.h"
#include "tests/fakes/fake_handles.h"
#include "tests/fakes/fake_hardware.h"
#include "tests/fakes/fake_hii.h"
#include "tests/fakes/fake_images.h"
#include "tests/fakes/fake_pool.h"
#include "tests/fakes/fake_variables.h"
#include "tests/fakes/printers.h"
#include "tests/fakes/script.h"

// The firmware file that the image under test was loaded from.
inline constexpr Guid kFakeImageFile = "F00D0001-0000-4000-8000-000000000001"_guid;

class FakeFirmware {
 public:
  struct Options {
    bool keyboard = true;
    bool text_output = true;
    bool display = true;
  };

  struct StatusCode {
    uint32_t type;
    uint32_t value;
  };

  FakeFirmware() : FakeFirmware(Options{}) {}
  explicit FakeFirmware(Options options);
  ~FakeFirmware();
  FakeFirmware(const FakeFirmware&) = delete;
  FakeFirmware& operator=(const FakeFirmware&) = delete;

  // Puts the driver's own strings on the image handle, as loading the driver would.
  void AttachDriverStrings();
  // Drops what the fakes have recorded so far, for a test that measures memory.
  void ForgetRecords();
  bool Reported(uint32_t status_code_value) const;

  // The real-time clock runs with the simulated time; it starts at 2025-01-01 09:05:00.
  efi::Time Clock() const;
  void SetClock(const efi::Time& time);

  FakePool pool;
  FakeEvents events;
  FakeHandles handles;
  FakeVariables variables;
  FakeImages images;
  FakeHardware hardware;
  FakeKeyboard keyboard;
  FakeTextOutput text;
  FakeDisplay display;
  FakeHii hii;
  FakeFirmwareVolume firmware_volume;  // On the image's device handle.
  Script script;

  Status clock_status = Status::Success;
  std::optional<efi::Time> wake_up;    // The alarm, when it is set.
  std::vector<efi::ResetType> resets;  // ResetSystem ends script.RunUntilHalt, and else returns.
  std::vector<size_t> watchdog_settings;
  std::vector<StatusCode> status_codes;
  std::string debug_text;  // Also printed when the environment has FIRMWARE_LOG.

 private:
  void InstallImageUnderTest();

  int64_t clock_start_seconds_ = 0;
  Bytes driver_strings_;
};

// The firmware that lives now.
FakeFirmware& Firmware();
