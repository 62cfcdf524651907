// The texts and destinations of links that stand for an element of a list.
#pragma once

#include <cstdint>

#include "engine/base/records.h"

// Makes the copy of a link name its element. Returns false when there is no such element.
bool FillSpecialLinkTexts(ControlRecord& copy, SpecialId id, uint16_t element);
