// Makes statuses and GUIDs readable in a failed expectation.
#pragma once

#include <ostream>

#include "platform/base/format.h"

inline void PrintTo(Status status, std::ostream* out) {
  *out << Format("%r", status);
}
inline void PrintTo(const Guid& guid, std::ostream* out) {
  *out << Format("%g", guid);
}
