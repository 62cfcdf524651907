// The built-in setup data: the pages, controls and variables that were known when the firmware
// was built.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/records.h"
#include "platform/base/bytes.h"

inline constexpr Guid kSetupDataSectionGuid = "FE612B72-203C-47B1-8560-A66D946EB371"_guid;

// The image starts with the CRC-32 of every byte after it, which the build writes. The entry
// checks it, so that a corrupt image stops the driver before it takes anything over, however little
// of the image it reads then. A cut or a longer image changes the CRC as well.
using SetupDataSeal = uint32_t;

struct BuiltInControl {
  ControlRecord record;  // Without opcodes until it is bound to a forms package.
  // From the start of the forms package; 0 for none.
  uint64_t opcode_offset = 0;
  uint64_t condition_offset = 0;
};

struct BuiltInPage {
  PageRecord record;  // Without controls.
  std::vector<BuiltInControl> controls;
};

struct BuiltInSetupData {
  Guid link_form_set{};
  std::vector<BuiltInPage> pages;
  std::vector<FormSetIdentity> identities;
  // For each identity after the first, the length that its forms package must have.
  std::vector<uint32_t> package_lengths;
  std::vector<VariableRecord> variables;
  std::vector<SpecialVariableRecord> special_variables;
  ControlRecord first_control;  // Of the control area; the root page's filler.
  // The image, until its pages and controls are read.
  Bytes unread_pages;
};

// Nothing when the image is corrupt.
std::optional<BuiltInSetupData> ParseSetupData(ByteView image);
// ParseSetupData in two steps: everything but the pages and controls, then those (false when they
// are corrupt, and then there are none).
std::optional<BuiltInSetupData> ParseSetupDataLists(ByteView image);
bool ParseSetupDataPages(ByteView image, BuiltInSetupData& data);

// Reads the setup data from the driver's own firmware file and hands it to UnpackSetupDataHeader.
Status LoadSetupData(efi::Handle image);
// Makes `image` the built-in data of an empty model; Status::VolumeCorrupted when its seal or its
// lists are not right. Its pages and controls are read when they are first asked for, which a boot
// that does not enter setup never does.
Status UnpackSetupDataHeader(ByteView image);
// The built-in data with its pages and controls; none when they are corrupt.
const BuiltInSetupData& BuiltInData();
