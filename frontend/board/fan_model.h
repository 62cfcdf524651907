// The curves of the three fans, each for DC and for PWM drive. A choice reaches the fan controller
// at once, and "Duvo" through the value cache. Without "Duvo" or "DuvoConfig" the curves are blank
// and no fan is programmed.
#pragma once

#include <optional>

#include "platform/protocols/fan_settings.h"
#include "widgets/values/fan_curve_set.h"

// As in the value cache while setup runs, else as stored; nothing when "Duvo" is missing or too
// short.
std::optional<FanSettings> ReadFanSettings(size_t fan);

// Builds all curves anew from the variables, and announces them to other drivers.
void LoadFanCurveModel();
// The curves for the fan's present drive.
const FanCurveSet& ActiveFanCurves(size_t fan);

// The drive type of the CPU fan counts as DC in these two.
void SetFanControlMode(size_t fan, FanDriveType drive);
// `manual` and `fan_off` count only in the manual mode.
void ApplyDuvoSettings(size_t fan, FanMode mode, const FanCurve& manual, FanDriveType drive,
                       bool fan_off);

// Rebuilds the curves and programs every fan with what the value cache holds, or else what is
// stored, unless the fans run that already, as they do after a choice on the fan page: at start,
// and after every other change of the values. Returns false when there was nothing to do.
bool FollowFanSettings();

// Has the board measure the lowest duty of each fan, and loads the result.
void CalibrateFans();
