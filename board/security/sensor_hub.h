// A sample driver with Driver Health. One of its two simulated controllers needs a repair at every
// start; the other needs a choice in the driver's form.
#pragma once

#include "board/support/form_set.h"
#include "platform/uefi/driver_health.h"
#include "platform/uefi/driver_model.h"

class SensorHub : private efi::DriverHealth, private efi::ComponentName2 {
 public:
  SensorHub();
  Status Start(ByteView package_list);

 private:
  static Status EFIAPI Report(efi::DriverHealth* self, efi::Handle controller, efi::Handle child,
                              efi::HealthStatus* status, efi::HealthMessage** messages,
                              efi::HiiHandle* form);
  static Status EFIAPI Calibrate(efi::DriverHealth* self, efi::Handle controller, efi::Handle child,
                                 void* notify);
  static Status EFIAPI NameDriver(efi::ComponentName2*, const char* language,
                                  const char16_t** name);
  static Status EFIAPI NameController(efi::ComponentName2* self, efi::Handle controller,
                                      efi::Handle child, const char* language,
                                      const char16_t** name);

  bool Manages(efi::Handle controller, efi::Handle child) const;
  efi::HealthStatus HealthOf(efi::Handle controller) const;

  PublishedFormSet forms_;
  efi::Handle sensors_ = nullptr;
  efi::Handle lighting_ = nullptr;
  bool calibrated_ = false;
};

// Writes the number of drivers that report their health, which setup's list of them needs.
void CountHealthDrivers();
