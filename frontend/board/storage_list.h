// Which drive is on which of the board's connectors.
#pragma once

#include <array>
#include <cstddef>
#include <string>

// Six SATA ports, then the M.2 socket.
inline constexpr size_t kStorageLineCount = 7;
using StorageList = std::array<std::u16string, kStorageLineCount>;

// A line for each connector. A drive whose connector cannot be worked out is left out.
StorageList BuildStorageList();
