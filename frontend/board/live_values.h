// The values that the hardware runs with now, as shown beside the tuning questions. A question is
// known by the token of its prompt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The memory controllers of every platform have two channels.
inline constexpr uint8_t kMemoryChannels = 2;

// What stands beside a question: its register field on each memory channel, or its rail's
// present voltage.
enum class LiveValueKind : uint8_t { PerChannel, Voltage };

// One of the values beside a question, which its item reads again at each refresh.
struct LiveValue {
  static constexpr LiveValue OnChannel(uint8_t channel) {
    return {LiveValueKind::PerChannel, channel};
  }
  bool operator==(const LiveValue&) const = default;

  LiveValueKind kind = LiveValueKind::PerChannel;
  uint8_t channel = 0;  // Of a PerChannel value.
};

// The kind of the question's live values; nothing for a question without.
std::optional<LiveValueKind> IsLiveValueItem(uint16_t prompt_token);
// Empty for a channel without memory, and for one that the controllers do not have.
std::u16string FormatLiveValue(uint16_t prompt_token, LiveValue value);
