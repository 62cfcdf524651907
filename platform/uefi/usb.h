// One interface of a USB device.
#pragma once

#include "platform/uefi/types.h"

namespace efi {

struct UsbDeviceDescriptor {
  uint8_t length;
  uint8_t descriptor_type;
  uint16_t usb_version;
  uint8_t device_class;
  uint8_t device_subclass;
  uint8_t device_protocol;
  uint8_t max_packet_size;
  uint16_t vendor_id;
  uint16_t product_id;
  uint16_t device_version;
  uint8_t manufacturer_string;
  uint8_t product_string;
  uint8_t serial_number_string;
  uint8_t configuration_count;
};
static_assert(sizeof(UsbDeviceDescriptor) == 18);

struct UsbInterfaceDescriptor {
  uint8_t length;
  uint8_t descriptor_type;
  uint8_t interface_number;
  uint8_t alternate_setting;
  uint8_t endpoint_count;
  uint8_t interface_class;
  uint8_t interface_subclass;
  uint8_t interface_protocol;
  uint8_t interface_string;
};
static_assert(sizeof(UsbInterfaceDescriptor) == 9);

struct [[gnu::packed]] UsbEndpointDescriptor {
  uint8_t length;
  uint8_t descriptor_type;
  uint8_t address;
  uint8_t attributes;
  uint16_t max_packet_size;
  uint8_t interval;
};
static_assert(sizeof(UsbEndpointDescriptor) == 7);

struct UsbDeviceRequest {
  uint8_t request_type;
  uint8_t request;
  uint16_t value;
  uint16_t index;
  uint16_t length;
};

enum class UsbDirection : uint32_t { In, Out, NoData };

using UsbTransferCallback = Status(EFIAPI*)(void* data, size_t size, void* context,
                                            uint32_t result);

struct UsbIo {
  static constexpr Guid kGuid = "2B2F68D6-0CD2-44CF-8E8B-BBA20B1B5B75"_guid;

  Status(EFIAPI* ControlTransfer)(UsbIo* self, UsbDeviceRequest* request, UsbDirection direction,
                                  uint32_t timeout_ms, void* data, size_t size, uint32_t* result);
  void* BulkTransfer;
  Status(EFIAPI* AsyncInterruptTransfer)(UsbIo* self, uint8_t endpoint, bool is_new,
                                         size_t interval_ms, size_t size,
                                         UsbTransferCallback callback, void* context);
  Status(EFIAPI* SyncInterruptTransfer)(UsbIo* self, uint8_t endpoint, void* data, size_t* size,
                                        size_t timeout_ms, uint32_t* result);
  void* IsochronousTransfer;
  void* AsyncIsochronousTransfer;
  Status(EFIAPI* GetDeviceDescriptor)(UsbIo* self, UsbDeviceDescriptor* descriptor);
  void* GetConfigDescriptor;
  Status(EFIAPI* GetInterfaceDescriptor)(UsbIo* self, UsbInterfaceDescriptor* descriptor);
  Status(EFIAPI* GetEndpointDescriptor)(UsbIo* self, uint8_t index,
                                        UsbEndpointDescriptor* descriptor);
  // The text is a pool buffer that the caller frees.
  Status(EFIAPI* GetStringDescriptor)(UsbIo* self, uint16_t language, uint8_t index,
                                      char16_t** text);
  Status(EFIAPI* GetSupportedLanguages)(UsbIo* self, uint16_t** languages, uint16_t* size);
  void* PortReset;
};
static_assert(sizeof(UsbIo) == 104);

}  // namespace efi
