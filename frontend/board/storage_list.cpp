/*
 * Builds one line of text for each port of the board, starting from N/A and replacing it where a
 * drive is found. The processor's signature selects a row that tells where the chipset and the
 * processor's own SATA controller sit on PCI bus 0. Each disk's device path is matched against
 * these places, and its channel and device numbers are then turned into a port by the rules of the
 * controller's present mode. The drive's identify data supplies the model and the capacity. With
 * an unknown processor, all lines stay N/A.
 */
#include "frontend/board/storage_list.h"

#include <algorithm>

#include "engine/boot/sata_wiring.h"
#include "frontend/board/platform_code.h"
#include "frontend/board/system_info.h"
#include "platform/base/device_path.h"
#include "platform/base/format.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/hardware/hardware.h"
#include "platform/hardware/sata_pins.h"
#include "platform/protocols/chipset_topology.h"
#include "platform/uefi/pci.h"
#include "platform/uefi/storage.h"

namespace {

struct PciSlot {
  uint8_t device;
  uint8_t function;

  bool operator==(const PciSlot&) const = default;
};

constexpr uint8_t kClassRegister = 0x0A;  // The sub-class, then the class.
constexpr uint8_t kSecondaryBusRegister = 0x19;
constexpr uint8_t kIdeSubclass = 0x01;
// Read as one little-endian word from kClassRegister, so the class 0x01 is the high byte and the
// sub-class 0x06 the low one.
constexpr uint16_t kAhciClass = 0x0106;
constexpr uint16_t kNvmeClass = 0x0108;

struct ProcessorGeneration {
  uint32_t signature;
  PciSlot chipset_port;
  // On bus 0: the processor's own SATA controller, or the bridge that has it at `behind_bridge`.
  PciSlot sata;
  std::optional<PciSlot> behind_bridge;
  M2Wiring m2;
};

// The signatures leave out the low model digit and the stepping: 0x800F82 is masked to 0x800F00
// and finds the second row.
constexpr ProcessorGeneration kGenerations[] = {
    {0x660F00, {2, 4}, {0x11, 0}, std::nullopt, {kIntegratedSataPin, 1}},
    {0x800F00, {1, 3}, {8, 1}, PciSlot{0, 2}, {kBridgedSataPin, 3}},
    {0x810F00, {1, 2}, {8, 2}, PciSlot{0, 0}, {kBridgedSataPin, 1}},
};

// By the index that the chipset's topology gives.
constexpr PciSlot kRootPorts[] = {
    {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5},
    {1, 6}, {1, 7}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {4, 1},
};

constexpr PciSlot kChipsetSata{0, 1};
// The first four bytes of configuration space, with the device ID in the upper half and the vendor
// ID in the lower.
constexpr uint32_t kChipsetSataIds[] = {0x43B51022, 0x43B61022, 0x43B71022,
                                        0x43B81022, 0x43C81022, 0x43BD1022};

// The data of the ATA command IDENTIFY DEVICE.
struct IdentifyData {
  // A pair of 0x5341 yields "SA". Passing c_str() ends the name at the first zero character, and
  // the blanks that pad the field are cut off.
  std::u16string Model() const {
    std::string model;
    for (const uint16_t pair : model_pairs) {
      model += {static_cast<char>(pair >> 8), static_cast<char>(pair)};
    }
    return WithoutTrailingBlanks(Widen(model.c_str()));
  }

  bool IsPacketDevice() const { return configuration & 0x8000; }

  uint64_t Capacity() const {
    constexpr uint16_t kHas48BitAddresses = 0x0400;
    constexpr uint16_t kSectorSizeBits = 0xD000;
    constexpr uint16_t kHasLongSectors = 0x5000;
    constexpr uint64_t kUsualSectorSize = 512;
    if (!(command_sets & kHas48BitAddresses)) return sectors * kUsualSectorSize;
    // The mask takes in the two validity bits, which must read 01, and the bit for long logical
    // sectors.
    const bool long_sectors = (sector_layout & kSectorSizeBits) == kHasLongSectors;
    const uint64_t words = LoadUnsigned(BytesOf(words_per_sector));
    // The sector size is given in 16-bit words: 2048 words make 4096 bytes.
    return sectors_48_bit * (long_sectors ? sizeof(uint16_t) * words : kUsualSectorSize);
  }

  uint16_t configuration;
  uint16_t reserved_1[26];
  uint16_t model_pairs[20];  // The first character of each pair is in the high byte.
  uint16_t reserved_47[13];
  uint32_t sectors;
  uint16_t reserved_62[21];
  uint16_t command_sets;
  uint16_t reserved_84[16];
  uint64_t sectors_48_bit;
  uint16_t reserved_104[2];
  uint16_t sector_layout;
  uint16_t reserved_107[10];
  // Two halves instead of one uint32_t, which would be aligned to four bytes and so moved away
  // from word 117.
  uint16_t words_per_sector[2];
  uint16_t reserved_119[137];
};
static_assert(sizeof(IdentifyData) == 512 && offsetof(IdentifyData, words_per_sector) == 2 * 117);

const ProcessorGeneration* IdentifyProcessor() {
  constexpr uint32_t kSignatureBits = 0x0FFF0F00;
  constexpr unsigned kPackageShift = 28;
  constexpr uint32_t kSocketPackage = 2;
  const CpuidResult id = Cpuid(kProcessorSignatureLeaf);
  const auto* row =
      std::ranges::find(kGenerations, id.eax & kSignatureBits, &ProcessorGeneration::signature);
  // Both the signature and the package type, in the top four bits of EBX, must match; otherwise
  // there is no row.
  return row != std::end(kGenerations) && id.ebx >> kPackageShift == kSocketPackage ? row : nullptr;
}

uint8_t SecondaryBusOf(PciSlot bridge) {
  return ReadMmio<uint8_t>(
      PciExpressAddress(0, bridge.device, bridge.function, kSecondaryBusRegister));
}

bool IsInIdeMode(uint8_t bus, PciSlot controller) {
  auto* root = LocateProtocol<efi::PciRootBridgeIo>();
  const uint64_t address =
      efi::PciAddress(bus, controller.device, controller.function, kClassRegister);
  // Stays 0 when there is no root bridge protocol, so the controller then counts as not in IDE
  // mode.
  uint8_t subclass = 0;
  if (root) root->ReadConfig(root, efi::PciWidth::U8, address, 1, &subclass);
  return subclass == kIdeSubclass;
}

// An add-on card behind the chipset shares the chipset's root port, so the first PCI node cannot
// tell the two apart. This looks at the controller itself: the chipset's own SATA function is
// ruled out by slot and ID, and any other AHCI or NVMe controller counts as added. A controller
// that cannot be located gives false.
bool IsAddOnStorageController(const DevicePath& path) {
  const auto controller = LocateDevice(efi::PciIo::kGuid, path);
  auto* pci = controller ? HandleProtocol<efi::PciIo>(controller->handle) : nullptr;
  size_t segment = 0;
  size_t bus = 0;
  size_t device = 0;
  size_t function = 0;
  if (!pci || IsError(pci->GetLocation(pci, &segment, &bus, &device, &function))) return false;

  const uint64_t registers = PciExpressAddress(bus, device, function, 0);
  if (device == kChipsetSata.device && function == kChipsetSata.function &&
      std::ranges::count(kChipsetSataIds, ReadMmio<uint32_t>(registers))) {
    return false;
  }
  const auto kind = ReadMmio<uint16_t>(registers + kClassRegister);
  return kind == kAhciClass || kind == kNvmeClass;
}

struct IdePosition {
  uint32_t channel = 0;
  uint32_t device = 0;
};

uint16_t PortInIdeMode(IdePosition position, PciSlot node) {
  constexpr uint8_t kSecondIdeFunction = 5;
  constexpr uint64_t kPortsPerFunction = 4;
  uint64_t port = position.device + 2 * uint64_t{position.channel};
  // The two masters come first.
  if (port == 1 || port == 2) port = 3 - port;
  if (node.function == kSecondIdeFunction) port += kPortsPerFunction;
  // Limited before it is narrowed, as a huge channel number could otherwise wrap round to a real
  // port.
  return static_cast<uint16_t>(std::min<uint64_t>(port, kUnknownPort));
}

// Nothing when the board does not tell where its chipset is.
std::optional<uint16_t> ChipsetPortOf(IdePosition position, PciSlot node) {
  const auto* chipset = LocateProtocol<ChipsetTopologyProtocol>();
  if (!chipset || !chipset->topology) return std::nullopt;
  const uint8_t index = chipset->topology->root_port_index;
  // No root port ends the whole listing, whereas an index beyond the table only skips this drive.
  if (index == ChipsetTopology::kNoRootPort) return std::nullopt;
  if (index >= std::size(kRootPorts)) return kUnknownPort;
  // The chipset's SATA controller is looked for on the bus behind its root port. In IDE mode the
  // channel and device form the port; otherwise the channel alone decides.
  return IsInIdeMode(SecondaryBusOf(kRootPorts[index]), kChipsetSata)
             ? PortInIdeMode(position, node)
             : ChipsetSataPort(position.channel);
}

uint16_t ProcessorPortOf(IdePosition position, const ProcessorGeneration& processor) {
  const bool ide = processor.behind_bridge
                       ? IsInIdeMode(SecondaryBusOf(processor.sata), *processor.behind_bridge)
                       : IsInIdeMode(0, processor.sata);
  return ide ? PortInIdeMode(position, processor.sata)
             : ProcessorSataPort(processor.m2, position.channel);
}

// kUnknownPort for a drive that is on none of the board's ports.
std::optional<uint16_t> FindPort(efi::Handle handle, efi::DiskInfo& disk,
                                 const ProcessorGeneration& processor) {
  const DevicePath path = DevicePath::OfHandle(handle).value_or(DevicePath());
  const auto first = path.Find(efi::NodeKind::Pci);
  if (!first) return kUnknownPort;
  // In a PCI node of a device path the function byte comes before the device byte.
  const PciSlot node{.device = first->Field<uint8_t>(1), .function = first->Field<uint8_t>(0)};
  const bool on_chipset = node == processor.chipset_port && !IsAddOnStorageController(path);
  if (!on_chipset && node != processor.sata) return kUnknownPort;

  IdePosition position;
  // A disk without a channel and device number cannot be placed on a port.
  if (IsError(disk.WhichIde(&disk, &position.channel, &position.device))) return kUnknownPort;
  return on_chipset ? ChipsetPortOf(position, node) : ProcessorPortOf(position, processor);
}

std::optional<IdentifyData> Identify(efi::DiskInfo& disk) {
  constexpr uint32_t kLargestAnswer = 0x10000;
  uint32_t size = sizeof(IdentifyData);
  Bytes data(size);
  Status status = disk.Identify(&disk, data.data(), &size);
  // The driver has put the size it needs into `size`. One retry is made, and the limit keeps a
  // wild answer from causing a huge allocation.
  if (status == Status::BufferTooSmall && size <= kLargestAnswer) {
    data.resize(size);
    status = disk.Identify(&disk, data.data(), &size);
  }
  return IsError(status) ? std::nullopt : LoadAt<IdentifyData>(data, 0);
}

std::u16string SataLabel(size_t port) {
  // Ports count from 0 and labels from 1, so port 0 is SATA6G_1.
  return Format(u"SATA6G_%d", port + 1);
}

std::u16string PortLabel(size_t port) {
  return port == kM2Port ? u"M.2" : SataLabel(port);
}

std::u16string DriveLine(size_t port, const IdentifyData& drive) {
  constexpr uint64_t kTenthOfGigabyte = 100'000'000;
  if (drive.IsPacketDevice()) return FormatLabelledLine(SataLabel(port), drive.Model() + u" ATAPI");
  // Decimal gigabytes, cut off after one digit: 500107862016 bytes make 5001 tenths, shown as
  // 500.1GB.
  const uint64_t tenths = drive.Capacity() / kTenthOfGigabyte;
  return FormatLabelledLine(PortLabel(port),
                            Format(u"%s (%d.%dGB)", drive.Model(), tenths / 10, tenths % 10));
}

}  // namespace

StorageList BuildStorageList() {
  StorageList lines;
  for (size_t port = 0; port < lines.size(); ++port) {
    lines[port] = FormatLabelledLine(PortLabel(port), u"N/A");
  }
  const ProcessorGeneration* processor = IdentifyProcessor();
  if (!processor) return lines;

  for (const efi::Handle handle : LocateHandles(efi::DiskInfo::kGuid)) {
    auto* disk = HandleProtocol<efi::DiskInfo>(handle);
    if (!disk) continue;
    const std::optional<uint16_t> port = FindPort(handle, *disk, *processor);
    // Without the chipset's place the search stops, but lines already filled in are kept.
    if (!port) break;
    // Also drops kUnknownPort, and must come before `lines` is indexed.
    if (*port >= lines.size()) continue;
    // A drive that does not identify itself leaves its line as it was.
    if (const auto drive = Identify(*disk)) lines[*port] = DriveLine(*port, *drive);
  }
  return lines;
}
