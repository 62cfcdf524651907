// "BiosEventLog", the stored change log: UTF-16 lines, each ended by a NUL character.
#pragma once

#include <string>
#include <vector>

#include "platform/base/bytes.h"

// None when the bytes are no whole characters or the last line is not ended.
std::vector<std::u16string> ParseChangeLog(ByteView stored);
