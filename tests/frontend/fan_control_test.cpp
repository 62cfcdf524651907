/*
 * Checks that three views of a fan agree: the curve on the fan page, the bytes in the Duvo
 * variable and the registers of the simulated fan chip. Some tests hand curves straight to
 * FanController after board.Install(); the others start the dashboard and work it by keys and
 * mouse. Choosing a mode programs the chip at once, while the variable changes only with a save.
 * TakeFanWrites returns the register writes since its last call, so tests call it once beforehand
 * to drop older ones. The board can also be asked for the duty or speed at a given temperature,
 * which compares behaviour without naming registers.
 */
#include "forms/setup_forms_bytes.h"
#include "frontend/board/fan_controller.h"
#include "frontend/board/fan_model.h"
#include "frontend/fans/fan_page_layout.h"
#include "frontend/iko/iko_layout.h"
#include "frontend/session/confirmed_actions.h"
#include "gfx/runtime/graphics_runtime.h"
#include "gfx/text/text_label.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "tests/fakes/fake_volume.h"
#include "tests/fixtures/frontend/dashboard_fixture.h"
#include "tests/fixtures/gfx/screen_checks.h"
#include "widgets/controls/curve_graph.h"
#include "widgets/controls/fan_curve_chart.h"

namespace {

using setup_forms::DuvoBytes;

using Values5 = std::array<uint32_t, kFanCurvePoints>;

constexpr int kHottest = 100;
// Duties run from 0 to 255. These two are the least duties of a fan that has not been calibrated;
// 153 is the 60 percent at which a dragged PWM point stops.
constexpr uint32_t kDcMinimum = 115;
constexpr uint32_t kPwmMinimum = 153;

class FanControlTest : public DashboardTest {
 protected:
  // Dereferences what it finds, so the fan page must exist and contain the code.
  static PageItem& Part(FanPage code) { return *FindItemByCode(*Pages().fans, code); }
  static ControlState StateOf(FanPage code) { return Part(code).Widget()->GetState(); }
  // Both indexes start at 0: fan 0 is the CPU fan, fan 1 is CHA1, and point 0 is the coldest.
  static CView* PointView(size_t fan, size_t index) {
    return Part(FanPage::Charts).children[fan]->children[index]->View();
  }
  // Reads the firmware variable and not the value cache, so an unsaved change does not show here.
  Bytes StoredSettings() const { return firmware.variables.Get(u"Duvo", kSetupGuid); }

  // The temperatures from 0 to 100 degrees at which the chip leaves the fan standing.
  std::vector<int> StillAt(size_t fan) const {
    std::vector<int> still;
    for (int degrees = 0; degrees <= kHottest; ++degrees) {
      if (board.fans.Rpm(fan, degrees) == 0) still.push_back(degrees);
    }
    return still;
  }
  uint8_t Register(FanRegister place) const { return board.fans.Read(place); }

  void OpenFan(std::u16string_view name) {
    Key(efi::kScanF6);
    Click(name);
  }

  // Returns what the tooltip showed before the release.
  std::u16string DragPoint(CView* point, int dx, int dy) {
    const Point from = CenterOf(point);
    mouse.Move(from);
    mouse.Press();
    // Moves relative to the centre of the point, in pixels; a positive dy drags it towards lower
    // duties.
    MoveTo({from.x + dx, from.y + dy});
    const std::u16string tip = CRootWindow::GetInstance().ToolTip().Label().GetText();
    mouse.Lift();
    Settle();
    return tip;
  }
};

TEST_F(FanControlTest, CurvesBecomeRegisterSequences) {
  struct Case {
    // Zero-based, as in FanChannel.
    size_t fan;
    FanMode mode;
    FanDriveType drive;
    FanCurve curve;
    // The expected writes in order, each as bank:register=value in hexadecimal.
    std::string_view writes;
  };
  using enum FanMode;
  using enum FanDriveType;
  // In the first row 23, 46 and 33 are 35 degrees, 70 degrees and duty 51. The slope counts
  // eighths of a duty step per degree: (255 - 51) * 8 / 35 gives 46, or 2E. In the fourth row the
  // lower slope is 8 and the upper one would be 326, but the slope and its change together stop at
  // 127. The change is therefore 119, hex 77, and F7 with the bit that turns the knee on.
  constexpr Case kCases[] = {
      {0,
       Turbo,
       Pwm,
       {{35, 70}, {51}},
       "0:60=80 0:61=23 0:62=46 0:63=33 0:64=2E 0:65=00 2:11=00 2:15=00 2:19=00 0:15=80 0:0A=80 "
       "0:0A=00"},
      // Equal temperatures, from the least duty that a fan turns at.
      {0,
       Silent,
       CpuFan,
       {},
       "0:60=80 0:61=00 0:62=01 0:63=1A 0:64=7F 0:65=00 2:11=00 2:15=00 2:19=00 0:15=80 0:0A=80 "
       "0:0A=00"},
      {2,
       Standard,
       Dc,
       {},
       "2:31=00 0:70=80 0:71=00 0:72=02 0:73=1A 0:74=00 0:75=00 2:30=01 2:33=00 2:31=FF 2:35=00 "
       "2:39=00 0:17=80 0:0A=80 0:0A=00"},
      // A steep upper segment.
      {1,
       Manual,
       Pwm,
       {{0, 30, 50, 55}, {0, 31, 51, 255}},
       "2:21=00 0:69=1E 0:6A=37 0:6B=1F 0:6C=88 2:20=32 2:23=00 2:21=F7 2:25=00 2:29=00 0:16=80 "
       "0:0A=80 0:0A=00 0:68=1E"},
      // Past a flatter one the lower slope goes on.
      {1,
       Manual,
       Dc,
       {{0, 30, 40, 70}, {0, 100, 200, 220}},
       "2:21=00 0:69=1E 0:6A=46 0:6B=64 0:6C=D0 2:20=28 2:23=00 2:21=80 2:25=00 2:29=00 0:16=80 "
       "0:0A=80 0:0A=00 0:68=80"},
  };
  board.Install();
  // Sets the top bit of fan 1's slope register beforehand. Programming a slope replaces the low
  // seven bits and keeps that one, hence 88 and D0 in the expected writes and not 08 and 50.
  board.fans.Write(FanChannel(1).slope, 0xFF);
  for (const Case& row : kCases) {
    TakeFanWrites();
    // The same curve goes into each slot, so the mode decides how it is treated and not which
    // points are used.
    const FanCurveSet curves{.drive_type = row.drive,
                             .standard = row.curve,
                             .turbo = row.curve,
                             .silent = row.curve,
                             .manual = row.curve};
    // The third argument allows the fan to stop, and the PWM rows pass true. The manual one for
    // fan 1 ends with 0:68=1E, so it stops below 30 degrees, while the DC row ends with 80, which
    // means never. The CPU fan gets 80 in spite of the true.
    FanController(*LocateProtocol<FanRegisterProtocol>(), row.fan)
        .ApplyMode(curves, row.mode, row.drive == Pwm, curves.minimum_duty);
    EXPECT_EQ(TakeFanWrites(), row.writes);
  }
}

// What the controller is handed decides nothing outside the rule: points in order, duties at the
// fan's minimum or above and never falling, the CPU fan never stopped, each value in its field.
TEST_F(FanControlTest, NoCurveLeavesTheRuleOnItsWayToTheController) {
  struct Case {
    std::string_view what;
    size_t fan;
    FanMode mode;
    FanDriveType drive;
    FanCurve curve;
    // Asks for a fan that may stand still when it is cold. The row that sets it is for the CPU
    // fan, which must turn all the same.
    bool fan_off = false;
    // The chip never runs more than a step under the points, where they are in order.
    bool follows_points = false;
  };
  using enum FanMode;
  using enum FanDriveType;
  // Each row breaks the rule in one way. For a slope past the field, going from 130 to 164 within
  // 2 degrees needs 17 * 8 = 136 eighths, and the field ends at 127. In the PWM row with 40 and 41
  // degrees it would be 95 * 8 = 760.
  const Case kCases[] = {
      {"out of order", 0, Standard, Dc, {{25, 23, 43, 75, 100}, {130, 150, 200, 255}}},
      {"out of order", 1, Turbo, Pwm, {{60, 40}, {160}}},
      {"out of order", 2, Manual, Pwm, {{0, 50, 40, 30, 75}, {160, 170, 180, 200, 255}}},
      {"no room at the cold end", 2, Standard, Dc, {{0, 0, 0}, {130, 150}}},
      {"under the minimum", 0, Manual, Dc, {{0, 70, 50, 30, 75}, {51, 0, 0, 0, 255}}, true},
      {"under the minimum", 2, Standard, Dc, {{30, 50, 70}, {0, 10, 20}}},
      {"under the minimum", 1, Silent, Pwm, {{30, 60}, {20}}},
      {"falling", 1, Manual, Dc, {{0, 30, 50, 70, 75}, {0, 200, 150, 120, 255}}},
      {"a slope past the field", 0, Silent, Dc, {{38, 40, 54}, {130, 164, 200}}, false, true},
      {"a slope past the field", 1, Turbo, Pwm, {{40, 41}, {160}}, false, true},
      {"a flattening knee", 0, Standard, Dc, {{20, 35, 80}, {120, 200}}, false, true},
      {"too hot for the field", 2, Standard, Dc, {{120, 200, 250}, {130, 150}}},
  };
  board.Install();
  for (const Case& row : kCases) {
    SCOPED_TRACE(row.what);
    const uint32_t minimum = row.drive == Pwm ? kPwmMinimum : kDcMinimum;
    const FanCurveSet curves{.drive_type = row.drive,
                             .fan_off_supported = row.fan != kCpuFan,
                             .standard = row.curve,
                             .turbo = row.curve,
                             .silent = row.curve,
                             .manual = row.curve,
                             .minimum_duty = minimum};
    // A refused or corrected curve gives no result here; what matters is the state of the
    // registers afterwards.
    FanController(*LocateProtocol<FanRegisterProtocol>(), row.fan)
        .ApplyMode(curves, row.mode, row.fan_off, minimum);

    const FanChannel channel(row.fan);
    const uint8_t start = Register(channel.start_temperature);
    const uint8_t full = Register(channel.full_temperature);
    const uint8_t knee = Register(channel.knee_temperature);
    const uint8_t change = Register(channel.slope_change);
    // Strictly less, because the ramp needs at least one degree to rise in.
    EXPECT_LT(start, full);
    EXPECT_LE(full, kHottest);
    if (change & FanChannel::kKneeEnabled) {
      EXPECT_TRUE(start < knee && knee < full) << +start << " " << +knee << " " << +full;
      // Above the knee the chip adds the change to the slope, so the sum has to fit the field as
      // well as each part.
      EXPECT_LE(Register(channel.slope) + (change & FanChannel::kSlopeMask),
                FanChannel::kSlopeMask);
    }
    EXPECT_LE(Register(channel.slope), FanChannel::kSlopeMask);
    if (row.fan == kCpuFan) EXPECT_EQ(Register(channel.stop_temperature), FanChannel::kNeverStop);

    int32_t before = 0;
    // Walks the whole range in rising order, since a duty that falls anywhere shows only against
    // the one before it. The minimum is not asked of a chassis fan that may stop.
    for (int degrees = 0; degrees <= kHottest; ++degrees) {
      const int32_t duty = board.fans.Duty(row.fan, degrees);
      if (row.fan == kCpuFan || !row.fan_off) EXPECT_GE(duty, int32_t(minimum)) << degrees;
      EXPECT_GE(duty, before) << degrees;
      before = duty;
    }
    if (!row.follows_points) continue;
    const FanCurve& given = row.curve;
    // A PWM curve has two points and reaches 255 at the second. A DC curve has three and reaches
    // 255 at the third, whatever duty the row gives there.
    const bool two_points = row.drive == Pwm;
    const std::vector<std::pair<int, int>> points =
        two_points ? std::vector<std::pair<int, int>>{{given.temperatures[0], given.duties[0]},
                                                      {given.temperatures[1], 255}}
                   : std::vector<std::pair<int, int>>{{given.temperatures[0], given.duties[0]},
                                                      {given.temperatures[1], given.duties[1]},
                                                      {given.temperatures[2], 255}};
    for (size_t i = 1; i < points.size(); ++i) {
      const auto [t0, d0] = points[i - 1];
      const auto [t1, d1] = points[i];
      for (int degrees = t0; degrees <= t1; ++degrees) {
        // A straight line in whole numbers: between 130 at 38 degrees and 164 at 40 it gives 147
        // at 39. The rows that get here have rising temperatures, so the divisor is never zero.
        // Only a lower bound is checked, because a chip that cannot climb so steeply has to run
        // faster than the line early on.
        const int drawn = d0 + (d1 - d0) * (degrees - t0) / (t1 - t0);
        EXPECT_GE(board.fans.Duty(row.fan, degrees), drawn - 9) << degrees;
      }
    }
  }
}

TEST_F(FanControlTest, AFanThatTheFormSetsToNothingStillTurns) {
  // DC, Manual, 70, 50 and 30 degrees at 0 percent each.
  SetStoredBytes(DuvoBytes::kCpuFanControl, {3, 3});
  SetStoredBytes(DuvoBytes::kCpuFanUpperTemperature, {70, 0, 50, 0, 0, 0, 30, 0, 0});
  // A calibration that found nothing is no calibration.
  firmware.variables.Set(FanCalibrationData::kName, FanCalibrationData::kGuid, {0, 0, 0});
  firmware.variables.Set(FanCalibrationFlags::kName, kSetupGuid,
                         {2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0});
  StartDashboard();
  const FanCurve announced = LocateProtocol<FanCurveSet>(kFanCurveDataProtocol)[0].manual;
  // The three points set to 0 percent are raised to the DC minimum of 115, and the two behind them
  // are at full duty.
  EXPECT_EQ(announced.duties, (Values5{kDcMinimum, kDcMinimum, kDcMinimum, 255, 255}));
  // The stored calibration value of 0 must not become the minimum.
  EXPECT_EQ(ActiveFanCurves(kChassisFan1).minimum_duty, kDcMinimum);

  Key(efi::kScanF6);
  Click(u"Manual");
  EXPECT_EQ(StillAt(kCpuFan), std::vector<int>{});
  EXPECT_TRUE(firmware.debug_text.find("fan chip: fan 1 turns at every temperature") !=
              std::string::npos);
}

TEST_F(FanControlTest, AnOffsetSensorKeepsTheCurvesInOrderAndOnTheChip) {
  board.sensor_offset = 27;
  StartDashboard();
  for (const FanCurve* curve : {&ActiveFanCurves(kCpuFan).standard, &ActiveFanCurves(kCpuFan).turbo,
                                &ActiveFanCurves(kCpuFan).silent}) {
    // The comparison is strict, so the shift by the offset may not push two points onto the same
    // temperature at the hot end.
    for (size_t i = 1; i < kFanCurvePoints; ++i) {
      EXPECT_LT(curve->temperatures[i - 1], curve->temperatures[i]) << i;
    }
  }

  // Steep segments: the chip runs no slower than the curve that is drawn, nor at full speed long
  // before it.
  board.sensor_offset = 20;
  Key(efi::kScanF6);
  Click(u"Silent");
  const FanCurve& silent = ActiveFanCurves(kCpuFan).silent;
  for (uint32_t degrees = silent.temperatures[0]; degrees <= silent.temperatures[1]; ++degrees) {
    const int drawn = silent.duties[0] + (silent.duties[1] - silent.duties[0]) *
                                             (degrees - silent.temperatures[0]) /
                                             (silent.temperatures[1] - silent.temperatures[0]);
    EXPECT_GE(board.fans.Duty(kCpuFan, degrees), drawn - 9) << degrees;
  }
  Click(u"Standard");
  // The other side of the check above: a curve that is merely lifted to full duty would pass the
  // lower bound but fail here.
  EXPECT_LT(board.fans.Duty(kCpuFan, 40), 255);
}

TEST_F(FanControlTest, FullSpeedKeepsTheDriveOfTheHeader) {
  StartDashboard();
  OpenFan(u"CHA1 FAN");
  Click(u"PWM");
  Click(u"Full Speed");
  // Leaves the page and comes back, so the switch has to be rebuilt from what was kept. Full speed
  // is stored as control Off, which by itself names no drive.
  Key(efi::kScanEsc);
  OpenFan(u"CHA1 FAN");
  EXPECT_EQ(Part(FanPage::DriveSwitch).record->value, 0U);
  // 18 with CHA1 on PWM and 10 with it on DC, so bit 08 is the one that selects its drive.
  EXPECT_EQ(board.chipset.PwmSelectBits(), 0x18U);
  Click(u"Optimize All");
  EXPECT_EQ(Part(FanPage::DriveSwitch).record->value, 0U);
  TakeFanWrites();
  Click(u"Standard");
  EXPECT_EQ(ReadFanSettings(kChassisFan1)->control, FanControl::Pwm);
  EXPECT_EQ(board.chipset.PwmSelectBits(), 0x18U);
  // The two-point curve of PWM, from the calibrated minimum up.
  EXPECT_EQ(Register(FanChannel(kChassisFan1).slope_change), 0);
  // 64 is the calibrated 25 percent of 255, rounded.
  EXPECT_GE(Register(FanChannel(kChassisFan1).start_duty), 64);
  EXPECT_EQ(StillAt(kChassisFan1), std::vector<int>{});
}

TEST_F(FanControlTest, TheCpuFanInPwmModeIsProgrammedAsItIsDrawn) {
  // 2 is PWM for the control byte; 3 is DC.
  SetStoredBytes(DuvoBytes::kCpuFanControl, {2});
  StartDashboard();
  Key(efi::kScanF6);
  const CFanCurveChart& chart = *Part(FanPage::Charts).children[0]->WidgetAs<CFanCurveChart>();
  EXPECT_EQ(chart.Curves().minimum_duty, kPwmMinimum);
  Click(u"Turbo");
  EXPECT_EQ(ReadFanSettings(kCpuFan)->control, FanControl::Pwm);
  // With only two points there is no knee, so no change of slope may be left in the register.
  EXPECT_EQ(Register(FanChannel(kCpuFan).slope_change), 0);
  EXPECT_EQ(Register(FanChannel(kCpuFan).start_duty), ActiveFanCurves(kCpuFan).turbo.duties[0]);
  EXPECT_EQ(Register(FanChannel(kCpuFan).full_temperature),
            ActiveFanCurves(kCpuFan).turbo.temperatures[1]);
}

// The chip runs what the value cache holds, after a discard and after the defaults too.
TEST_F(FanControlTest, WhatIsThrownAwayLeavesTheChip) {
  // The speed at one fixed temperature is enough to tell Standard from full speed.
  const auto cpu_rpm = [this] { return board.fans.Rpm(kCpuFan, 40); };
  const auto iko_chart = [] {
    return IkoItem(Iko::FanChart).WidgetAs<CCurveGraph>()->FanCurves().mode;
  };
  StartDashboard();
  Key(efi::kScanF6);
  Click(u"Standard");
  const int32_t stored = cpu_rpm();
  // Each part of this test first goes to full speed, so that a return to the stored speed can only
  // come from the action that follows.
  Click(u"Full Speed");
  EXPECT_EQ(cpu_rpm(), 2400);
  Key(efi::kScanEsc);
  EXPECT_EQ(iko_chart(), FanMode::FullSpeed);
  Key(efi::kScanF5);
  Click(u"Ok");
  EXPECT_EQ(cpu_rpm(), stored);
  EXPECT_EQ(iko_chart(), FanMode::Standard);

  // Saved while Standard is active, which makes Standard what the later restore brings back.
  ConfirmSaveUserDefaults();
  Click(u"Ok");
  Key(efi::kScanF6);
  Click(u"Full Speed");
  Key(efi::kScanEsc);
  ConfirmRestoreUserDefaults();
  Click(u"Ok");
  EXPECT_EQ(cpu_rpm(), stored);

  Key(efi::kScanF6);
  Click(u"Full Speed");
  ConfirmExitWithoutSaving();
  Click(u"Ok");
  EXPECT_FALSE(IsInSetup());
  EXPECT_EQ(cpu_rpm(), stored);
}

// A choice on a form, or a loaded profile, programs the chip as the same choice on the fan page
// does.
TEST_F(FanControlTest, AFormAndAProfileReachTheChipAsTheFanPageDoes) {
  FakeVolume drive;
  // Samples the duty every 5 degrees, 21 values in all, so that two ways of programming the chip
  // can be compared by their effect.
  const auto chassis_fan_1 = [this] {
    std::vector<int32_t> duties;
    for (int degrees = 0; degrees <= kHottest; degrees += 5) {
      duties.push_back(board.fans.Duty(kChassisFan1, degrees));
    }
    return duties;
  };
  StartDashboard();
  OpenFan(u"CHA1 FAN");
  Click(u"Turbo");
  const std::vector<int32_t> turbo = chassis_fan_1();
  Click(u"Full Speed");
  const std::vector<int32_t> full_speed = chassis_fan_1();
  Click(u"Standard");
  const std::vector<int32_t> standard = chassis_fan_1();
  // If these two were equal, the comparisons below could not tell which profile was programmed.
  ASSERT_NE(standard, turbo);
  Key(efi::kScanEsc);

  Key(efi::kScanF7);
  OpenTab(u"Monitor");
  Activate(u"Chassis Fan 1");
  // Disabled on the form means no control by temperature, so the fan runs at full speed and does
  // not stop.
  Choose(u"Chassis Fan 1 Control", u"Disabled");
  EXPECT_EQ(chassis_fan_1(), full_speed);
  Choose(u"Chassis Fan 1 Control", u"DC Mode");
  EXPECT_EQ(chassis_fan_1(), standard);
  Choose(u"Chassis Fan 1 Profile", u"Turbo");
  EXPECT_EQ(chassis_fan_1(), turbo);
  // Other settings leave the chip alone.
  TakeFanWrites();
  OpenTab(u"Boot");
  Activate(u"Boot Configuration");
  Choose(u"Setup Mode", u"Iko Mode");
  EXPECT_EQ(TakeFanWrites(), "");

  OpenTab(u"Tool");
  Activate(u"User Profile");
  Key(efi::kScanF2);
  Type(u"turbo");
  Enter();
  Enter();
  Key(efi::kScanEsc);
  Click(u"Yes");
  OpenFan(u"CHA1 FAN");
  // Moves the chip away from Turbo after the profile file is written, so that loading the file has
  // something to change.
  Click(u"Standard");
  Key(efi::kScanEsc);
  ASSERT_EQ(chassis_fan_1(), standard);
  OpenTab(u"Tool");
  Activate(u"User Profile");
  Click(u"turbo.CMO");
  Click(u"Yes");
  EXPECT_TRUE(Shows(u"BIOS settings loaded successfully!"));
  EXPECT_EQ(chassis_fan_1(), turbo);
  Enter();
  Key(efi::kScanEsc);
  Click(u"Yes");
  // What is stored, as at the start.
  Key(efi::kScanF2);
  Click(u"Ok");
  EXPECT_EQ(chassis_fan_1(), standard);
}

// Until a calibration, the presets run from what the board's fans need to turn and no lower, and
// after it from what was measured; the manual curve keeps its margin until then.
TEST_F(FanControlTest, ThePresetsRunFromWhatTheFanNeeds) {
  struct Case {
    std::u16string_view fan_name;
    size_t fan;
    std::u16string_view drive;  // Empty: as the board detects it.
    bool calibrated;
    // The percentages below become duties of 255, rounded to the nearest: 40 gives 102, 30 gives
    // 77, 32 gives 82 and 25 gives 64. The presets start at the larger of the board's start and
    // the fan's need. The calibrated CPU fan needs only 82 but its presets still start at 102,
    // while CHA1 in PWM drive goes from 20 percent up to its measured 25.
    uint8_t start_duty;  // Of each of the three presets.
    uint32_t manual_minimum;
  };
  // The board's curves start at 40 percent for the CPU fan, 23.5 percent for a chassis fan in DC
  // drive and 20 percent in PWM drive. Its fans need 40 percent in DC drive and 30 in PWM drive
  // until a calibration measures them: then 32 for the CPU fan, 40 for the chassis fans in DC
  // drive, and 25 and 30 for the two in PWM drive.
  constexpr Case kCases[] = {
      {u"CPU FAN", kCpuFan, u"", false, 102, kDcMinimum},
      {u"CHA1 FAN", kChassisFan1, u"DC", false, 102, kDcMinimum},
      {u"CHA1 FAN", kChassisFan1, u"PWM", false, 77, kPwmMinimum},
      {u"CHA2 FAN", kChassisFan2, u"", false, 77, kPwmMinimum},
      {u"CPU FAN", kCpuFan, u"", true, 102, 82},
      {u"CHA1 FAN", kChassisFan1, u"DC", true, 102, 102},
      {u"CHA1 FAN", kChassisFan1, u"PWM", true, 64, 64},
      {u"CHA2 FAN", kChassisFan2, u"", true, 77, 77},
  };
  StartDashboard();
  for (const Case& row : kCases) {
    SCOPED_TRACE(testing::Message() << Narrow(row.fan_name) << " " << Narrow(row.drive)
                                    << (row.calibrated ? " calibrated" : ""));
    OpenFan(row.fan_name);
    if (!row.drive.empty()) Click(row.drive);
    if (row.calibrated) Click(u"Optimize All");
    // Collects the duties at each temperature, to see that raising the start to a common minimum
    // has not made two of the presets the same.
    std::vector<std::vector<int32_t>> curves;
    for (const std::u16string_view preset : {u"Standard", u"Silent", u"Turbo"}) {
      Click(preset);
      EXPECT_EQ(Register(FanChannel(row.fan).start_duty), row.start_duty) << Narrow(preset);
      EXPECT_EQ(StillAt(row.fan), std::vector<int>{}) << Narrow(preset);
      auto& duties = curves.emplace_back();
      for (int degrees = 0; degrees <= kHottest; ++degrees) {
        duties.push_back(board.fans.Duty(row.fan, degrees));
      }
    }
    EXPECT_TRUE(curves[0] != curves[1] && curves[1] != curves[2] && curves[0] != curves[2]);
    EXPECT_EQ(ActiveFanCurves(row.fan).minimum_duty, row.manual_minimum);
    Key(efi::kScanEsc);
  }
}

TEST_F(FanControlTest, TheModelFollowsTheStoresAndIsAnnouncedOnOneHandle) {
  // The offset and the stores are set before the start, because the model is built from them when
  // the dashboard starts.
  board.sensor_offset = 7;
  SetStoredBytes(u"Duvo", 0, {2, 9, 0, 0, 1, 90, 100, 0, 20, 0, 75, 0, 20});
  SetStoredBytes(u"Duvo", 18, {0, 2});
  firmware.variables.Set(FanCalibrationData::kName, FanCalibrationData::kGuid, {30, 30, 30});
  firmware.variables.Set(FanCalibrationFlags::kName, kSetupGuid,
                         {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
  StartDashboard();

  const FanCurveSet& cpu = ActiveFanCurves(kCpuFan);
  // The stored profile byte is 9, which is no known mode, so Standard is taken.
  EXPECT_EQ(cpu.mode, FanMode::Standard);
  // A calibration result of 30 percent: 30 * 255 / 100 is 76.5 and becomes 77.
  EXPECT_EQ(cpu.minimum_duty, 77U);
  // Turbo reaches its points 10 degrees earlier than this curve, except for the last one at 100.
  // Silent reaches them later by 10, 8, 5 and 5 degrees, as the gap shrinks towards the hot end.
  EXPECT_EQ(cpu.standard.temperatures, (Values5{25, 63, 75, 80, 100}));
  EXPECT_EQ(cpu.turbo.temperatures, (Values5{15, 53, 65, 70, 100}));
  EXPECT_EQ(cpu.silent.temperatures, (Values5{35, 71, 80, 85, 100}));
  EXPECT_EQ(cpu.manual, (FanCurve{{0, 15, 20, 75, 75}, {77, 153, 191, 255, 255}}));
  EXPECT_EQ(ActiveFanCurves(kChassisFan1).mode, FanMode::FullSpeed);
  EXPECT_EQ(ActiveFanCurves(kChassisFan1).minimum_duty, kDcMinimum);
  EXPECT_EQ(ActiveFanCurves(kChassisFan2).drive_type, FanDriveType::Pwm);

  // The store takes percentages within limits. The upper point's 76 degrees become 75 and its duty
  // becomes 100 percent. Duties 10 and 128 are about 4 and 50 percent, and both are raised to the
  // 60 percent minimum of an uncalibrated PWM fan.
  ApplyDuvoSettings(kChassisFan2, FanMode::Manual, {{0, 30, 50, 76}, {0, 10, 128, 150}},
                    FanDriveType::Pwm, true);
  const FanSettings stored = ReadFanSettings(kChassisFan2).value();
  EXPECT_EQ((Bytes{stored.upper_temperature, stored.upper_percent, stored.middle_percent.pwm,
                   stored.lower_percent.pwm, stored.fan_off}),
            (Bytes{75, 100, 60, 60, 1}));

  // At the start of the engine and of setup.
  EXPECT_EQ(firmware.handles.InstallCount(kFanCurveDataProtocol), 3U);
  // Three installs must leave one handle, so that whoever looks up the protocol finds the current
  // data and no older copy.
  EXPECT_EQ(LocateHandles(kFanCurveDataProtocol).size(), 1U);
  EXPECT_EQ(LocateProtocol<FanCurveSet>(kFanCurveDataProtocol)[2].fan_item, 16U);
}

TEST_F(FanControlTest, AProfileIsProgrammedAtOnceAndStoredByTheSave) {
  StartDashboard();
  // The start has programmed what is stored.
  EXPECT_NE(TakeFanWrites().find("0:17=80 0:0A=80 0:0A=00"), std::string::npos);
  Click(u"Duvo Control");
  EXPECT_EQ(Focused(), u"Standard");
  EXPECT_FALSE(Shows(u"PWM"));
  SavePng("fans_cpu");
  Key(efi::kScanLeft);
  EXPECT_EQ(Focused(), u"CPU FAN");
  SavePng("fans_choosing");
  // While the focus is on a fan's name the controls of its chart are greyed, so this click
  // programs nothing.
  Click(u"Turbo");
  EXPECT_EQ(TakeFanWrites(), "");

  Key(efi::kScanDown);
  Enter();
  EXPECT_TRUE(Shows(u"PWM"));
  EXPECT_FALSE(Shows(u"Fan off"));
  Click(u"Full Speed");
  // Full speed is a flat line: 0:6B is the start duty of CHA1 and gets 255, 0:68=80 means never
  // stop, and 2:21=00 turns the knee off.
  EXPECT_EQ(TakeFanWrites(), "0:68=80 0:6B=FF 2:21=00 2:25=00 2:29=00 0:16=80 0:0A=80 0:0A=00");
  EXPECT_EQ(ReadFanSettings(kChassisFan1)->control, FanControl::Off);
  EXPECT_GT(board.sensors.Read(Sensor::ChassisFan1), 1450);
  // The expected writes below put the points at 40, 60 and 80 degrees (28, 3C and 50), starting
  // from duty 102 (66). The slope of 7 eighths holds up to the knee at 60, and AF adds 47 eighths
  // from there.
  Click(u"Standard");
  EXPECT_EQ(TakeFanWrites(),
            "2:21=00 0:68=80 0:69=28 0:6A=50 0:6B=66 0:6C=07 0:6D=00 2:20=3C 2:23=00 2:21=AF "
            "2:25=00 2:29=00 0:16=80 0:0A=80 0:0A=00");
  Key(efi::kScanEsc);
  EXPECT_EQ(Focused(), u"Duvo Control");
  // The chip already runs Standard, but the variable keeps its old byte until the save turns it
  // into 3, the DC drive.
  EXPECT_EQ(StoredSettings()[DuvoBytes::kChassis1FanControl.offset], 1);
  SaveAndReset();
  EXPECT_EQ((Bytes{StoredSettings()[DuvoBytes::kChassis1FanControl.offset],
                   StoredSettings()[DuvoBytes::kChassis1FanProfile.offset]}),
            (Bytes{3, 0}));
}

TEST_F(FanControlTest, ChoosingAFanDimsTheControlsOfItsChart) {
  StartDashboard();
  OpenFan(u"CHA1 FAN");
  // One entry for each control, true where it is greyed, so a failure shows which one is out of
  // step.
  const auto dimmed = [] {
    std::vector<bool> states;
    for (const FanPage code :
         {FanPage::Standard, FanPage::Silent, FanPage::Turbo, FanPage::FullSpeed, FanPage::Manual,
          FanPage::DriveSwitch, FanPage::Undo, FanPage::Apply}) {
      states.push_back(Part(code).Widget()->greyed);
    }
    return states;
  };
  // Past the drive switch.
  for (int step = 0; step < 2; ++step) Key(efi::kScanLeft);
  // It takes two steps here, and one for the CPU fan, which has no drive switch to pass.
  ASSERT_EQ(Focused(), u"CHA1 FAN");
  EXPECT_EQ(dimmed(), std::vector<bool>(8, true));
  Key(efi::kScanRight);
  EXPECT_EQ(dimmed(), std::vector<bool>(8, false));
  EXPECT_EQ(StateOf(FanPage::Apply), ControlState::Normal);
}

TEST_F(FanControlTest, DriveFanOffAndCalibration) {
  StartDashboard();
  OpenFan(u"CHA1 FAN");
  Click(u"PWM");
  EXPECT_EQ(board.chipset.PwmSelectBits(), 0x18U);
  EXPECT_EQ(ReadFanSettings(kChassisFan1)->control, FanControl::Pwm);
  // The check box can be used only with the manual curve, which is why Manual is chosen before it
  // is clicked.
  EXPECT_EQ(StateOf(FanPage::FanOffCheck), ControlState::Disabled);
  Click(u"Manual");
  Click(CenterOf(Part(FanPage::FanOffCheck).View()));
  Click(u"Apply");
  // The stop temperature is written last, as 30 degrees, which is where the lower point of the
  // curve is.
  EXPECT_TRUE(TakeFanWrites().ends_with("0:68=1E"));
  EXPECT_EQ(ReadFanSettings(kChassisFan1)->fan_off, 1);
  // The fan stands still up to 29 degrees and turns from 30 on.
  EXPECT_EQ(StillAt(kChassisFan1).back(), 29);
  SavePng("fans_fan_off");

  // Until it is calibrated, a PWM fan cannot be dragged below 60 percent.
  EXPECT_TRUE(DragPoint(PointView(1, 1), 0, 140).ends_with(u" 60%"));
  Click(u"Optimize All");
  // The same drag as before goes further down, because the measured 25 percent has replaced the
  // 60.
  EXPECT_TRUE(DragPoint(PointView(1, 1), 0, 140).ends_with(u" 25%"));

  Click(u"DC");
  EXPECT_EQ(board.chipset.PwmSelectBits(), 0x10U);
  // Going back to DC takes the permission to stop off the chip again, along with the check box.
  EXPECT_TRUE(TakeFanWrites().ends_with("0:68=80"));
  EXPECT_FALSE(Shows(u"Fan off"));
  Click(u"Exit (ESC)");
  EXPECT_TRUE(IsPageShown(Pages().iko));
}

// The parameter is the screen size. Points are dragged in pixels but stored in degrees and
// percent, so the conversion is tried at several chart sizes.
class ManualCurveTest : public FanControlTest, public testing::WithParamInterface<Point> {};

TEST_P(ManualCurveTest, WhatTheTooltipShowedIsStoredAndDrawnNextTime) {
  const Point screen = GetParam();
  // The display offers this one mode, and it has to be in place before the dashboard starts and
  // lays out its pages.
  firmware.display.OfferModes({{static_cast<uint32_t>(screen.x), static_cast<uint32_t>(screen.y)}});
  StartDashboard();
  SavePng(Format("iko_mode_%d", screen.y));
  OpenFan(u"CHA1 FAN");
  Click(u"Manual");
  // Nothing differs from the stored curve yet, so there is nothing to apply. Undo has to lead back
  // to this state as well as to the old position.
  EXPECT_EQ(StateOf(FanPage::Apply), ControlState::Disabled);
  const Point home = CenterOf(PointView(1, 2));
  DragPoint(PointView(1, 2), 30, -20);
  EXPECT_EQ(StateOf(FanPage::Undo), ControlState::Normal);
  Click(u"Undo");
  EXPECT_EQ(CenterOf(PointView(1, 2)), home);
  EXPECT_EQ(StateOf(FanPage::Apply), ControlState::Disabled);

  const std::u16string tip = DragPoint(PointView(1, 2), -40, 22);
  // Taken after the release, as the position that the point should have when setup is next opened.
  const Point dropped = CenterOf(PointView(1, 2));
  SavePng(Format("fans_manual_%d", screen.y));
  Click(u"Apply");
  Key(efi::kScanEsc);
  SaveAndReset();
  const Bytes stored = StoredSettings();
  // Bytes 25 and 27 are the middle point's temperature and percentage, and must be the very
  // figures that the user saw while dragging.
  EXPECT_EQ(tip, Format(u"Temperature: %d°C\nFan Power Duty: %d%%", stored[25], stored[27]));
  EXPECT_NE(stored[25], 50);
  // Profile 3 is Manual. Only the middle point was dragged, so the upper one stays at 70 degrees
  // and 100 percent and the lower one at 30 degrees and 60 percent.
  EXPECT_EQ((Bytes{stored[19], stored[23], stored[24], stored[29], stored[31]}),
            (Bytes{3, 70, 100, 30, 60}));

  StartDashboard();
  OpenFan(u"CHA1 FAN");
  EXPECT_EQ(Focused(), u"Manual");
  // The position is worked out again from whole degrees and percentages, so it may be off by a few
  // pixels.
  EXPECT_NEAR(CenterOf(PointView(1, 2)).x, dropped.x, 4);
  EXPECT_NEAR(CenterOf(PointView(1, 2)).y, dropped.y, 2);
}

TEST_P(ManualCurveTest, NoDraggedPointGoesBelowTheCalibratedMinimum) {
  const Point screen = GetParam();
  firmware.display.OfferModes({{static_cast<uint32_t>(screen.x), static_cast<uint32_t>(screen.y)}});
  StartDashboard();
  OpenFan(u"CHA1 FAN");
  Click(u"PWM");
  Click(u"Optimize All");
  Click(u"Manual");
  // 200 pixels are more than the way down to the minimum, so the limit stops the point and not the
  // mouse.
  EXPECT_TRUE(DragPoint(PointView(1, 1), 0, 200).ends_with(u" 25%"));
  EXPECT_TRUE(DragPoint(PointView(1, 2), 0, 200).ends_with(u" 25%"));
  Click(u"Apply");
  // 25 percent of 255 is 63.75, which is rounded to 64, so rounding does not take the duty below
  // the minimum.
  EXPECT_EQ(Register(FanChannel(kChassisFan1).start_duty), 64);
  const FanSettings stored = ReadFanSettings(kChassisFan1).value();
  EXPECT_EQ((Bytes{stored.lower_percent.pwm, stored.middle_percent.pwm}), (Bytes{25, 25}));
}

TEST_F(FanControlTest, TheTooltipSpeaksTheLanguageOfSetup) {
  // The language is set before the start, and the names that are clicked below are already the
  // German ones.
  firmware.variables.Set(u"PlatformLang", efi::kGlobalVariableGuid,
                         TerminatedBytes(std::string_view("de-DE")));
  StartDashboard();
  OpenFan(u"Gehäuse 1");
  Click(u"Manuell");
  // The drag is done step by step here because DragPoint lets go of the button before it returns,
  // and the picture needs the tooltip while it is still shown.
  const Point from = CenterOf(PointView(1, 2));
  mouse.Move(from);
  mouse.Press();
  MoveTo({from.x - 40, from.y + 22});
  SavePng("fans_tooltip_de");
  const std::u16string tip = CRootWindow::GetInstance().ToolTip().Label().GetText();
  mouse.Lift();
  Settle();
  EXPECT_TRUE(tip.starts_with(u"Temperatur: ")) << Narrow(tip);
  EXPECT_NE(tip.find(u"\nLüfterleistung: "), std::u16string::npos) << Narrow(tip);
}

INSTANTIATE_TEST_SUITE_P(Screens, ManualCurveTest,
                         testing::Values(Point{1024, 768}, Point{1024, 600}, Point{1280, 1024}));

}  // namespace
