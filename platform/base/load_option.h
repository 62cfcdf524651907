// The contents of a Boot#### or Driver#### variable.
#pragma once

#include "platform/base/device_path.h"

struct LoadOption {
  static constexpr uint32_t kActive = 0x01;

  uint32_t attributes = 0;
  std::u16string description;
  DevicePath path;
  Bytes further_paths;  // What the path list holds after the first path.
  Bytes optional_data;
};

std::optional<LoadOption> ParseLoadOption(ByteView bytes);
Bytes SerializeLoadOption(const LoadOption& option);
