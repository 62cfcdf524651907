// Files of the source tree and of the build, for tests.
#pragma once

#include <string>

#include "platform/base/bytes.h"

// Paths are relative to the tree's root and to the build folder. A missing file stops the test.
Bytes ReadSourceFile(const std::string& path);
Bytes ReadBuiltFile(const std::string& path);

// Writes below the build folder, making the folders that are missing.
void WriteBuiltFile(const std::string& path, ByteView bytes);
