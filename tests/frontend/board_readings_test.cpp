// The live values and the storage list, which read the hardware themselves.
#include <gtest/gtest.h>

#include <deque>

#include "board/simulation/simulated_board.h"
#include "frontend/board/live_values.h"
#include "frontend/board/platform_code.h"
#include "frontend/board/storage_list.h"
#include "platform/base/text.h"
#include "platform/hardware/memory_controller.h"
#include "platform/hardware/sata_pins.h"
#include "platform/protocols/chipset_topology.h"
#include "platform/uefi/pci.h"
#include "platform/uefi/storage.h"
#include "tests/fakes/fake_firmware.h"
#include "tests/fakes/thunk.h"

namespace {

// Puts register maps behind the fake hardware. A read of the data port gives the network register
// whose number was last stored in the index port. Other reads, except of the select register, go
// to the controller picked by bit 0 of that register, at the offset from dct::Address(0).
class LiveValueTest : public testing::Test {
 protected:
  LiveValueTest() {
    board.Install();
    firmware.hardware.on_read = [this](RegisterSpace, uint64_t address) -> std::optional<uint64_t> {
      // A map's operator[] yields 0 for a missing key, so registers that are not listed, or that a
      // test erased, read as 0.
      if (address == smn::kData) return network[Stored(smn::kIndex)];
      if (address == dct::kSelect) return std::nullopt;
      return controllers[Stored(dct::kSelect) & 1][address - dct::Address(0)];
    };
  }

  uint64_t Stored(uint64_t address) const {
    return firmware.hardware.Get(RegisterSpace::Memory, address, 4);
  }

  FakeFirmware firmware;
  SimulatedBoard board;
  // Both controllers hold the same 0x2A0 because each channel shows its own half: 0x456 is the
  // 1110 of channel 0, 0x123 the 291 of channel 1. In 0x200 the low bytes 0x10 and 0x0F give 16
  // and 15, and the top byte 0x27 gives 39. Bit 20 of 0x94 makes the difference between 2 and 1.
  std::map<uint64_t, uint32_t> controllers[2] = {
      {{0x40, 1},
       {0x94, 1 << 20},
       {0x200, 0x27111210},
       {0x2A0, 0x01230456},
       {0x98, 1U << 31},
       {0x9C, 0x31}},
      {{0x48, 1}, {0x200, 0x0F}, {0x2A0, 0x01230456}, {0x228, 0x2A11}},
  };
  // The low bytes 0x0E and 0x10 are 14 and 16. Code 2 takes channel 0 from 0x150204 and code 3
  // from 0x50204, so their expected pairs are swapped. The byte 0x24 is the 36 of code 0x84.
  std::map<uint64_t, uint32_t> network = {
      {0x50200, 1}, {0x50204, 0x240E}, {0x150200, 1}, {0x150204, 0x10}};
};

TEST_F(LiveValueTest, EachPlatformReadsItsOwnRegisters) {
  struct Case {
    uint8_t code;
    uint16_t prompt_token;
    std::u16string_view first;
    std::u16string_view second;
  };
  constexpr Case kCases[] = {
      {0, 0x7D3, u"", u""},
      {1, 0x7D3, u"   16", u"   15"},
      {1, 0x7D9, u"   39", u"    0"},
      {1, 0x801, u"    2", u"    1"},
      {1, 0x7DF, u" 1110", u"  291"},
      {1, 0x87D, u"    0", u"   42"},
      // The second controller never reports its indirect register ready.
      {1, 0x807, u" 53.3", u""},
      {1, 0x803, u"    0", u""},
      {2, 0x7D3, u"   16", u"   14"},
      {3, 0x7D3, u"   14", u"   16"},
      {0x84, 0x7D9, u"   36", u"    0"},
      {4, 0x7D5, u"", u""},
      {5, 0x7D3, u"", u""},
  };
  for (const Case& row : kCases) {
    SCOPED_TRACE(Format("code %d, prompt %X", row.code, row.prompt_token));
    board.platform_code = row.code;
    // Selector writes of an earlier row would otherwise spoil the check at the end of this one.
    firmware.hardware.writes.clear();
    // An empty first text marks a platform without these values: the item must not count as per
    // channel, and formatting it must not write to a register.
    EXPECT_EQ(IsLiveValueItem(row.prompt_token) == LiveValueKind::PerChannel, !row.first.empty());
    EXPECT_EQ(FormatLiveValue(row.prompt_token, LiveValue::OnChannel(0)), row.first);
    EXPECT_EQ(FormatLiveValue(row.prompt_token, LiveValue::OnChannel(1)), row.second);
    if (row.first.empty()) EXPECT_TRUE(firmware.hardware.writes.empty());
  }
}

TEST_F(LiveValueTest, AnEmptyChannelAndTheRails) {
  // Without the 1 in this register the channel counts as empty, though its timings are still there
  // to be read.
  controllers[1].erase(0x48);
  EXPECT_EQ(FormatLiveValue(0x7D3, LiveValue::OnChannel(1)), u"");
  board.platform_code = 2;
  network.erase(0x150200);
  EXPECT_EQ(FormatLiveValue(0x7D3, LiveValue::OnChannel(0)), u"");
  // Valid channels are 0 and 1. Number 2 gives empty text although 0x50200 still marks a channel
  // as filled.
  EXPECT_EQ(FormatLiveValue(0x7D3, LiveValue::OnChannel(2)), u"");

  // The reading is in thousandths of a volt: 1005 becomes 1.005V.
  board.sensors.Fix(Sensor::CoreVoltage, 1005);
  constexpr LiveValue kVoltage{LiveValueKind::Voltage};
  EXPECT_EQ(IsLiveValueItem(0x72B), LiveValueKind::Voltage);
  EXPECT_EQ(FormatLiveValue(0x72B, kVoltage), u"1.005V");
  EXPECT_EQ(FormatLiveValue(0x797, kVoltage), u"0.000V");
}

// Derives from the protocol's table, so the interface pointer that the code gets back is the disk
// itself. As built, it answers both calls and can be located on channel 0.
struct FakeDisk : efi::DiskInfo {
  FakeDisk() : efi::DiskInfo{} {
    Identify = kMethod<efi::DiskInfo, &FakeDisk::GiveData>;
    WhichIde = kMethod<efi::DiskInfo, &FakeDisk::GivePosition>;
    // Identify data keeps the model name in words 27 to 46, padded with spaces, with the first
    // character of each pair in the high byte.
    std::fill_n(&words[27], 20, 0x2020);
    words[27] = 'D' << 8 | 'i';
    words[28] = 's' << 8 | 'k';
    // The high word of the sector count: 0x20 << 16 is 2,097,152 sectors of 512 bytes, or 1.07
    // decimal gigabytes. The list cuts this to 1.0GB and does not round.
    words[61] = 0x20;
  }

  Status GiveData(void* data, uint32_t* size) {
    // The caller learns the full size in bytes even on failure. Its own room moves to a copy,
    // which GiveSized compares and then overwrites.
    size_t room = std::exchange(*size, 2 * words.size());
    return broken ? Status::DeviceError : GiveSized(words.data(), *size, &room, data);
  }
  Status GivePosition(uint32_t* channel_out, uint32_t* device_out) {
    *channel_out = channel;
    *device_out = device;
    // The outputs are filled in either case, so code that overlooked the status would still list
    // the drive and be caught.
    return located ? Status::Success : Status::Unsupported;
  }

  std::vector<uint16_t> words = std::vector<uint16_t>(256);
  uint32_t channel = 0;
  uint32_t device = 0;
  bool broken = false;
  bool located = true;
};

// It reads the registers that the configuration window shows.
Status EFIAPI ReadThroughRootBridge(efi::PciRootBridgeIo*, efi::PciWidth, uint64_t address, size_t,
                                    void* buffer) {
  // From the lowest byte up, the address holds register, function, device and bus: 0x00020119 is
  // register 0x19 of function 1 of device 2 on bus 0.
  const auto byte = [&](int index) { return static_cast<uint8_t>(address >> 8 * index); };
  *static_cast<uint8_t*>(buffer) =
      ReadMmio<uint8_t>(PciExpressAddress(byte(3), byte(2), byte(1), byte(0)));
  return Status::Success;
}

// The fixed place of the disk's controller, which is why the tests set up registers at bus 3,
// device 0, function 1.
Status EFIAPI LocateOnBus3(efi::PciIo*, size_t*, size_t* bus, size_t* device, size_t* function) {
  *bus = 3;
  *device = 0;
  *function = 1;
  return Status::Success;
}

// One disk behind a function of bus 0, on a board whose bridges all lead to bus 3.
struct StorageBoard {
  StorageBoard(uint32_t signature, uint8_t device, uint8_t function) {
    // 0x51 fills the low model and stepping bits, so a generation has to be recognized without
    // them.
    firmware.hardware.cpuid[kProcessorSignatureLeaf] = {.eax = signature | 0x51, .ebx = 2U << 28};
    // Register 0x19 of a bridge is its secondary bus number.
    Set(PciExpressAddress(0, device, function, 0x19), 1, 3);
    Set(PciExpressAddress(0, 2, 1, 0x19), 1, 3);
    // 0x80 stands for an empty M.2 slot. The table's filled slot reads 0x7E, which is not zero
    // either, so a plain test for zero would not do.
    Set(kM2PresentPin, 1, 0x80);
    // A PCI node names the function before the device. The disk's path continues the controller's,
    // which ties the two together.
    const DevicePath path = DevicePath().Append(efi::NodeKind::Pci, Bytes{function, device});
    firmware.handles.Add(controller, firmware.handles.AddPath(path));
    firmware.handles.Add<efi::DiskInfo>(
        disk, firmware.handles.AddPath(DevicePath(path).Append(efi::NodeKind::Sata, Bytes(6))));
    firmware.handles.Add(root_bridge);
    firmware.handles.Add(chipset);
  }

  void Set(uint64_t address, size_t width, uint64_t value) {
    firmware.hardware.Set(RegisterSpace::Memory, address, width, value);
  }

  // The lines that have a drive.
  std::u16string Listed() const {
    // The lines are joined, so a disk that was listed twice would not match the expected text.
    std::u16string listed;
    for (const std::u16string& line : BuildStorageList()) {
      if (!line.ends_with(u"N/A")) listed += StripColorEscapes(line);
    }
    return listed;
  }

  FakeFirmware firmware;
  FakeDisk disk;
  efi::PciIo controller{.GetLocation = LocateOnBus3};
  efi::PciRootBridgeIo root_bridge{.ReadConfig = ReadThroughRootBridge};
  ChipsetTopology topology{};
  ChipsetTopologyProtocol chipset{.topology = &topology};
};

TEST(StorageListTest, EachGenerationHasItsOwnWiring) {
  struct Case {
    uint32_t signature;
    uint8_t device;
    uint8_t function;
    uint32_t channel;
    std::u16string_view label;
    bool m2_present = false;
    uint64_t ide_controller = 0;
  };
  // An empty label means that the disk must not be listed. A filled M.2 slot takes over one
  // channel, and which one depends on the generation: channel 1 for 0x660F00, channel 3 for
  // 0x800F00.
  constexpr Case kCases[] = {
      {0x660F00, 0x11, 0, 0, u"SATA6G_5"},
      {0x660F00, 0x11, 0, 1, u"SATA6G_6"},
      {0x660F00, 0x11, 0, 1, u"M.2", true},
      {0x660F00, 0x11, 0, 5, u"SATA6G_1"},
      {0x660F00, 0x11, 0, 8, u""},
      {0x660F00, 0x1F, 2, 0, u""},
      {0x800F00, 8, 1, 1, u"SATA6G_6", true},
      {0x800F00, 8, 1, 3, u"M.2", true},
      {0x810F00, 8, 2, 1, u"M.2", true},
      {0x870F00, 8, 2, 1, u""},
      {0x660F00, 2, 4, 2, u"SATA6G_5"},
      {0x800F00, 1, 3, 4, u"SATA6G_3"},
      {0x810F00, 1, 2, 7, u""},
      {0x810F00, 1, 2, 900, u""},
      {0x660F00, 0x11, 0, 1, u"SATA6G_2", false, PciExpressAddress(0, 0x11, 0, 0)},
      {0x800F00, 8, 1, 0, u"SATA6G_1", false, PciExpressAddress(3, 0, 2, 0)},
      {0x800F00, 1, 3, 2, u"SATA6G_5", false, PciExpressAddress(3, 0, 1, 0)},
  };
  for (const Case& row : kCases) {
    StorageBoard board(row.signature, row.device, row.function);
    board.disk.channel = row.channel;
    if (row.m2_present) board.Set(kM2PresentPin, 1, 0x7E);
    // Register 0x0A is the subclass, where 1 means IDE. The ports are then numbered differently:
    // channel 1 at device 0x11 turns from SATA6G_6 into SATA6G_2.
    if (row.ide_controller) board.Set(row.ide_controller + 0x0A, 1, 1);
    EXPECT_EQ(board.Listed(), row.label.empty() ? u"" : Format(u"%s: Disk (1.0GB)", row.label))
        << "case " << &row - kCases;
  }
}

TEST(StorageListTest, WhatADriveSaysAndWhenItIsLeftOut) {
  StorageBoard board(0x660F00, 2, 4);
  std::vector<uint16_t>& words = board.disk.words;
  // 600 bytes instead of the usual 512, so the code has to heed the size that it is told.
  words.resize(300);
  // Bit 10 announces the 48-bit sector count that starts in word 100, and word 106 that word 117
  // gives the sector length, 2048 words or 4096 bytes. 976,754,646 such sectors are
  // 4,000,787,030,016 bytes, cut to 4000.7GB.
  words[83] = 0x0400;
  words[100] = 976'754'646 & 0xFFFF;
  words[101] = 976'754'646 >> 16;
  words[106] = 0x5000;
  words[117] = 2048;
  EXPECT_EQ(board.Listed(), u"SATA6G_1: Disk (4000.7GB)");
  // Bit 15 of word 0 marks an ATAPI device, which is listed without a capacity.
  words[0] = 0x8000;
  board.disk.channel = 6;
  EXPECT_EQ(board.Listed(), u"SATA6G_7: Disk ATAPI");

  // Changes one setting, looks at the list and puts the setting back, so each check below depends
  // on its own change alone.
  const auto listed_with = [&](auto& setting, auto value) {
    const auto before = std::exchange(setting, value);
    const bool listed = !board.Listed().empty();
    setting = before;
    return listed;
  };
  EXPECT_FALSE(listed_with(board.disk.broken, true));
  EXPECT_FALSE(listed_with(board.disk.located, false));
  EXPECT_FALSE(listed_with(board.topology.root_port_index, 20));
  EXPECT_FALSE(listed_with(board.topology.root_port_index, 0xFF));

  // An AHCI controller is an add-on card, unless it is the chipset's own.
  board.Set(PciExpressAddress(3, 0, 1, 0x0A), 2, 0x0106);
  EXPECT_EQ(board.Listed(), u"");
  // The vendor is in the low half and the device in the high one. This pair is recognized as the
  // chipset's own controller.
  board.Set(PciExpressAddress(3, 0, 1, 0), 4, 0x43BD1022);
  EXPECT_NE(board.Listed(), u"");
}

}  // namespace
