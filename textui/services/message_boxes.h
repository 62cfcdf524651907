// Message boxes for the driver's own messages.
#pragma once

#include <cstdint>

#include "engine/base/message_record.h"
#include "platform/protocols/post_screen.h"

inline constexpr uint8_t kFirstButton = 0;

// Returns the index of the chosen button; Esc gives 1.
uint8_t RunModalMessageBox(const MessageRecord& record, MessageBoxType type);
