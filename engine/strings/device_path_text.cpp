#include "engine/strings/device_path_text.h"

#include <array>

#include "engine/strings/hii_strings.h"
#include "platform/base/byte_reader.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace {

using efi::NodeKind;
using Node = DevicePath::Node;

constexpr size_t kMaxShortText = 511;

std::u16string PartitionText(const Node& node) {
  constexpr uint8_t kMbrSignature = 1;
  constexpr uint8_t kGuidSignature = 2;
  ByteReader in(node.data);
  const uint32_t number = in.U32();
  in.Skip(2 * sizeof(uint64_t));  // Start and size.
  const ByteView signature = in.Bytes(sizeof(Guid));
  const uint8_t table_type = in.U8();
  const uint8_t signature_type = in.U8();
  if (signature_type == kMbrSignature) {
    return Format(u"HD(Part%d,Sig%08X)", number, ByteReader(signature).U32());
  }
  if (signature_type == kGuidSignature) {
    return Format(u"HD(Part%d,Sig%g)", number, ByteReader(signature).ReadGuid());
  }
  return Format(u"HD(Part%d,MBRType=%02x,SigType=%02x)", number, table_type, signature_type);
}

std::u16string ShortText(const Node& node) {
  constexpr efi::NodeType kOldEndType{0xFF};
  const auto first = node.Field<uint8_t>(0);
  const auto second = node.Field<uint8_t>(1);
  switch (node.kind) {
    case NodeKind::Pci:
      return Format(u"PCI(%X|%X)\\", second, first);
    case NodeKind::PcCard:
      return Format(u"Pccard(Socket %x)\\", first);
    case NodeKind::HardwareVendor:
      return Format(u"VenHw(%g)\\", node.Field<Guid>(0));
    case NodeKind::Atapi:
      return Format(u"ATA(%s,%s)\\", first ? u"Sec" : u"Pri", second ? u"Sl" : u"Ma");
    case NodeKind::Scsi:
      return Format(u"SCSI(%x,%x)\\", node.Field<uint16_t>(0), node.Field<uint16_t>(2));
    case NodeKind::Usb:
      return Format(u"USB(%x,%x)\\", first, second);
    case NodeKind::MessagingVendor:
      return Format(u"VenMsg(%g)\\", node.Field<Guid>(0));
    case NodeKind::HardDrive:
      return PartitionText(node);
    case NodeKind::CdRom:
      return Format(u"CDROM(Entry%x)\\", node.Field<uint32_t>(0));
    case NodeKind::MediaVendor:
      return Format(u"VenMedia(%g)\\", node.Field<Guid>(0));
    case NodeKind::FilePath:
      return Ucs2FromBytes(node.data);
    case NodeKind::FirmwareFile:
      return Format(u"%g\\", node.Field<Guid>(0));
    default:
      if (node.Type() == efi::NodeType::Acpi) return u"";
      if (node.Type() == kOldEndType) return u"|";
      return Format(u"DevicePath(Type %x, SubType %x)", node.Type(), node.Subtype());
  }
}

template <typename... Arguments>
std::u16string Text(StringId format, const Arguments&... arguments) {
  return Format(EngineString(format), arguments...);
}

std::u16string DescribeAtaDrive(const Node& node, bool serial_ata) {
  constexpr StringId kPositions[] = {StringId::PrimaryMaster, StringId::PrimarySlave,
                                     StringId::SecondaryMaster, StringId::SecondarySlave};
  const size_t position = 2 * (node.Field<uint8_t>(0) != 0) + (node.Field<uint8_t>(1) != 0);
  return Text(serial_ata ? StringId::SataDrive : kPositions[position], position);
}

std::u16string DescribeUsbClass(const Node& node) {
  constexpr uint8_t kPhysicalClass = 5;
  constexpr uint8_t kMassStorageClass = 8;
  const auto device_class = node.Field<uint8_t>(4);
  if (device_class == kPhysicalClass) return Text(StringId::UsbPhysicalDevice, device_class);
  if (device_class == kMassStorageClass) return Text(StringId::UsbMassStorageDevice, device_class);
  return Text(StringId::UsbClassDevice, device_class);
}

std::u16string DescribeMacAddress(const Node& node) {
  using EthernetAddress = std::array<uint8_t, 6>;
  return Text(StringId::MacDevice, HexDigits(node.Field<EthernetAddress>(0)));
}

std::optional<std::u16string> Describe(const Node& node, bool serial_ata) {
  switch (node.kind) {
    case NodeKind::Atapi:
      return DescribeAtaDrive(node, serial_ata);
    case NodeKind::Scsi:
      return Text(StringId::ScsiDevice, node.Field<uint16_t>(0), /*lun*/ node.Field<uint16_t>(2));
    case NodeKind::FibreChannel:
      return Text(StringId::FibreChannelDevice, /*name*/ node.Field<uint64_t>(4),
                  /*lun*/ node.Field<uint64_t>(12));
    case NodeKind::Ieee1394:
      return Text(StringId::FirewireDevice);
    case NodeKind::Usb:
      return Text(StringId::UsbDevice, /*port*/ node.Field<uint8_t>(0));
    case NodeKind::I2o:
      return Text(StringId::I2oDevice, /*target*/ node.Field<uint32_t>(0));
    case NodeKind::InfiniBand:
      return Text(StringId::InfinibandDevice, /*device id*/ node.Field<uint64_t>(36));
    case NodeKind::MessagingVendor:
      return Text(StringId::VendorDevice);
    case NodeKind::MacAddress:
      return DescribeMacAddress(node);
    case NodeKind::Ipv4:
      return Text(StringId::Ipv4Device, /*local port*/ node.Field<uint16_t>(8));
    case NodeKind::Ipv6:
      return Text(StringId::Ipv6Device, /*local port*/ node.Field<uint16_t>(32));
    case NodeKind::Uart:
      return Text(StringId::UartDevice, /*baud rate*/ node.Field<uint64_t>(4));
    case NodeKind::UsbClass:
      return DescribeUsbClass(node);
    case NodeKind::LogicalUnit:
      return Text(StringId::LogicalUnitDevice, node.Field<uint8_t>(0));
    case NodeKind::Sata:
      return Text(StringId::SataDevice, /*port*/ node.Field<uint16_t>(0));
    case NodeKind::Iscsi:
      return Text(StringId::IscsiDevice, /*lun*/ node.Field<uint64_t>(4));
    default:
      return std::nullopt;
  }
}

}  // namespace

std::u16string DevicePathToShortText(const DevicePath& path) {
  std::u16string text;
  for (const Node& node : path.Nodes()) text += ShortText(node);
  return text.substr(0, kMaxShortText);
}

std::optional<std::u16string> DescribeDevicePath(const DevicePath& path, bool serial_ata) {
  std::optional<std::u16string> description;
  for (const Node& node : path.Nodes()) {
    if (auto text = Describe(node, serial_ata)) description = std::move(text);
  }
  return description;
}
