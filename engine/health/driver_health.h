// The health of drivers and their controllers, as setup shows and repairs it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/device_path.h"
#include "platform/uefi/driver_health.h"

struct ControlRecord;

struct DriverHealthState {
  struct Controller {
    efi::Handle controller;
    efi::Handle child;  // Null for the controller itself.
    efi::HealthStatus status;
  };

  efi::Handle driver = nullptr;  // The one whose controllers are listed.
  std::vector<Controller> controllers;
};

DriverHealthState& DriverHealth();

// The line for the n-th driver that reports its health.
std::optional<std::u16string> GetDriverHealthEntryText(uint16_t n);
// Lists the controllers of the n-th driver.
Status UpdateHealthControllerCount(uint16_t n);
// The line for the n-th controller of that list.
std::optional<std::u16string> GetControllerHealthText(uint16_t n);
// Acts on the state of the n-th controller.
void RunDriverHealthOperation(ControlRecord& control, uint16_t n);

// Succeeds when the controller behind a boot path is healthy, or has just been repaired.
Status RepairBootDeviceController(const DevicePath& path);
