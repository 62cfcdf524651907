// Device path nodes as the firmware passes them. platform/base/device_path.h reads them safely.
#pragma once

#include "platform/uefi/types.h"

namespace efi {

// The header of a node; a path is a run of nodes that ends with an end node.
struct DevicePathNode {
  static constexpr Guid kGuid = "09576E91-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint8_t type;
  uint8_t subtype;
  uint8_t length[2];
};
static_assert(sizeof(DevicePathNode) == 4 && alignof(DevicePathNode) == 1);

inline constexpr Guid kLoadedImageDevicePathGuid = "BC62157E-3E33-4FEC-9920-2D3B36D750DF"_guid;

enum class NodeType : uint8_t {
  Hardware = 1,
  Acpi = 2,
  Messaging = 3,
  Media = 4,
  Bbs = 5,
  End = 0x7F
};

// A node's type in the high byte and its subtype in the low byte.
enum class NodeKind : uint16_t {
  Pci = 0x0101,
  PcCard = 0x0102,
  MemoryMapped = 0x0103,
  HardwareVendor = 0x0104,
  Controller = 0x0105,
  Acpi = 0x0201,
  AcpiAdr = 0x0203,
  Atapi = 0x0301,
  Scsi = 0x0302,
  FibreChannel = 0x0303,
  Ieee1394 = 0x0304,
  Usb = 0x0305,
  I2o = 0x0306,
  InfiniBand = 0x0309,
  MessagingVendor = 0x030A,
  MacAddress = 0x030B,
  Ipv4 = 0x030C,
  Ipv6 = 0x030D,
  Uart = 0x030E,
  UsbClass = 0x030F,
  UsbWwid = 0x0310,
  LogicalUnit = 0x0311,
  Sata = 0x0312,
  Iscsi = 0x0313,
  NvmeNamespace = 0x0317,
  Uri = 0x0318,
  HardDrive = 0x0401,
  CdRom = 0x0402,
  MediaVendor = 0x0403,
  FilePath = 0x0404,
  MediaProtocol = 0x0405,
  FirmwareFile = 0x0406,
  FirmwareVolume = 0x0407,
  Bbs = 0x0501,
  LegacyDisk = 0x0509,  // The platform's own: a disk that only the legacy BIOS can reach.
  EndOfInstance = 0x7F01,
  End = 0x7FFF,
};

struct DevicePathToText {
  static constexpr Guid kGuid = "8B843E20-8132-4852-90CC-551A4E4A7F1C"_guid;

  char16_t*(EFIAPI* ConvertDeviceNodeToText)(const DevicePathNode* node, bool display_only,
                                             bool allow_shortcuts);
  char16_t*(EFIAPI* ConvertDevicePathToText)(const DevicePathNode* path, bool display_only,
                                             bool allow_shortcuts);
};

}  // namespace efi
