/*
 * Adds one rule per fan for its full_speed_drive byte, with permissions borrowed from the rule of
 * that fan's control byte. The questions' rules must therefore be in the list already.
 */
#include "frontend/board/fan_choices.h"

#include <algorithm>
#include <cstddef>

#include "engine/base/model.h"
#include "platform/protocols/fan_settings.h"

namespace {

// Rules count offsets from the start of the variable, so the fan's own start is added to the
// field's.
uint32_t OffsetInStore(size_t fan, size_t field) {
  return static_cast<uint32_t>(FanSettings::OffsetOf(fan) + field);
}

}  // namespace

void AddFanPageRules(std::vector<ValueRule>& rules) {
  const auto index = FindVariableIndex(FanSettings::kName, FanSettings::kGuid);
  if (!index) return;
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    // Nothing before the user first picks a drive on the page, and then the drive picked.
    ValueRule drive{*index,
                    OffsetInStore(fan, offsetof(FanSettings, full_speed_drive)),
                    1,
                    1,
                    true,
                    ValueRule::Kind::Options,
                    0,
                    0,
                    {static_cast<uint64_t>(FanControl::Off), static_cast<uint64_t>(FanControl::Pwm),
                     static_cast<uint64_t>(FanControl::Dc)}};
    const uint32_t control = OffsetInStore(fan, offsetof(FanSettings, control));
    const auto question = std::ranges::find_if(rules, [&](const ValueRule& rule) {
      return rule.variable_index == *index && rule.offset == control;
    });
    // Without a question for the control, the rule keeps the permissions it was built with.
    if (question != rules.end()) {
      drive.may_change = question->may_change;
      drive.only_administrator = question->only_administrator;
    }
    // Adding may move the list's storage, so `question` is not used after this and each fan
    // searches afresh.
    rules.push_back(std::move(drive));
  }
}
