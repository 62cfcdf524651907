// The name of a picture.
#pragma once

#include <cstdint>

#include "platform/protocols/image_resource.h"
#include "platform/uefi/guid.h"

struct ImageReference {
  // The image set; with id 0, the firmware file that holds the picture.
  Guid guid = kSetupImageSet;
  uint16_t id = 0;

  static constexpr ImageReference InSetupSet(uint16_t id) { return {kSetupImageSet, id}; }
  static constexpr ImageReference File(const Guid& file) { return {file, 0}; }

  bool operator==(const ImageReference&) const = default;
};
