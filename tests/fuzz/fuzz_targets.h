// The fuzz targets. Each hands arbitrary bytes to a group of related readers, and needs a
// FakeFirmware to be alive. Its seeds are in corpus/NAME.
#pragma once

#include <string_view>

#include "platform/base/bytes.h"

void FuzzFirmwareImage(ByteView input);
void FuzzForms(ByteView input);
void FuzzFrontendVariables(ByteView input);
void FuzzNetwork(ByteView input);
void FuzzPictures(ByteView input);
void FuzzPppoe(ByteView input);
void FuzzProfiles(ByteView input);
void FuzzVariables(ByteView input);

struct FuzzTarget {
  std::string_view name;
  void (*run)(ByteView input);
};

inline constexpr FuzzTarget kFuzzTargets[] = {
    {"firmware_image", FuzzFirmwareImage},
    {"forms", FuzzForms},
    {"frontend_variables", FuzzFrontendVariables},
    {"network", FuzzNetwork},
    {"pictures", FuzzPictures},
    {"pppoe", FuzzPppoe},
    {"profiles", FuzzProfiles},
    {"variables", FuzzVariables},
};
