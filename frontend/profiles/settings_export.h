// The settings of the main form set as a text for people to read.
#pragma once

#include "platform/base/bytes.h"

// UTF-16 with a byte-order mark: the time, then "Prompt [Value]" for each question that is not
// hidden. Empty when there is no such question.
Bytes ExportSettingsText();
