// The properties of statement and question opcodes. Each is 0 for an opcode that lacks it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/ifr/opcode.h"

// Of questions and reset buttons; not of TEXT and SUBTITLE, for which see the ControlRecord.
uint16_t GetPromptToken(IfrOpcode opcode);
// Of questions, reset buttons and TEXT.
uint16_t GetHelpToken(IfrOpcode opcode);
// Of FORM, FORM_SET and SUBTITLE.
uint16_t GetTitleToken(IfrOpcode opcode);
// What a TEXT statement shows in the value column.
uint16_t GetSecondTextToken(IfrOpcode opcode);

// The range of a NUMERIC, or the number of characters of a PASSWORD or STRING.
uint64_t GetQuestionMinimum(IfrOpcode opcode);
uint64_t GetQuestionMaximum(IfrOpcode opcode);
uint64_t GetQuestionStep(IfrOpcode opcode);
// The display bits of a NUMERIC, such as ifr::numeric::kHexadecimal.
uint8_t GetNumericDisplay(IfrOpcode opcode);

// The bytes that the question's value takes; 0 for an ORDERED_LIST.
uint16_t GetQuestionWidth(IfrOpcode opcode);
// The same, but for an ORDERED_LIST its containers times the width of an entry.
uint16_t GetStorageWidth(IfrOpcode opcode);

// The size of a value of a fixed-size type; 0 for the others.
size_t GetTypeWidth(ifr::Type type);
// The width and the value of a ONE_OF_OPTION.
size_t GetOptionWidth(IfrOpcode option);
uint64_t GetOptionValue(IfrOpcode option);

// Whether a CHECKBOX carries the marker that makes it ControlType::MarkedCheckbox.
bool IsMarkedCheckbox(IfrOpcode opcode);

// The value that the innermost SUPPRESS_IF compares a question with. Nothing unless the outermost
// condition is a SUPPRESS_IF as well.
std::optional<uint16_t> GetSuppressIfValue(const ConditionChain& conditions);
// An ACTION under a SUPPRESS_IF with this value calls its driver on a timer.
inline constexpr uint16_t kSelfRefreshingAction = 11;
