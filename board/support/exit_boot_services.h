// The board's memory is gone once the operating system runs, so whatever a module has hooked into
// run-time code must be taken out again when boot services end.
#pragma once

#include "platform/base/firmware.h"

// `notify` must not allocate or free memory.
inline void OnExitBootServices(efi::EventNotify notify, void* context = nullptr) {
  efi::Event event = nullptr;
  BootServices().CreateEventEx(efi::kEventNotifySignal, efi::Tpl::Notify, notify, context,
                               &efi::kExitBootServicesEventGroup, &event);
}
