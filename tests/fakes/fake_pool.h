// The memory pool. It stops the test when a buffer is freed that did not come from it.
#pragma once

#include "platform/uefi/boot_services.h"

class FakePool {
 public:
  static void Serve(efi::BootServices& table);

  // Larger requests fail.
  size_t largest_allocation = size_t{512} << 20;
};
