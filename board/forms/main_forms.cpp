#include "board/forms/main_forms.h"

#include <algorithm>

#include "board/forms/user_profiles.h"
#include "board/support/board_variables.h"
#include "platform/base/format.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/base/variables.h"
#include "platform/protocols/clock_info.h"
#include "platform/protocols/form_table.h"
#include "platform/protocols/hardware_monitor.h"
#include "platform/protocols/post_screen.h"
#include "platform/protocols/processor_info.h"

namespace {

using setup_forms::Question;
using setup_forms::String;

// Setup reports a row of the form table as a question whose id is the row's number.
constexpr uint16_t kAboutRow = 0;

constexpr uint16_t Token(String string) {
  return static_cast<uint16_t>(string);
}

std::u16string TemperatureText(const HwMonitorProtocol& monitor, Sensor sensor) {
  return Format(u"%d\u00B0C", monitor.ReadTemperature(sensor) / 10);
}

std::u16string FanSpeedText(const HwMonitorProtocol& monitor, Sensor sensor) {
  const int32_t rpm = monitor.ReadFanSpeed(sensor);
  return rpm == 0 ? u"N/A" : Format(u"%d RPM", rpm);
}

std::u16string VoltageText(const HwMonitorProtocol& monitor, Sensor sensor) {
  const int32_t millivolts = monitor.ReadVoltage(sensor);
  return Format(u"%d.%03d V", millivolts / 1000, millivolts % 1000);
}

struct MonitorRow {
  Question question;
  String reading;
  Sensor sensor;
  std::u16string (*text)(const HwMonitorProtocol& monitor, Sensor sensor);
};

constexpr MonitorRow kMonitorRows[] = {
    {Question::CpuTemperature, String::CpuTemperatureReading, Sensor::CpuTemperature,
     TemperatureText},
    {Question::BoardTemperature, String::BoardTemperatureReading, Sensor::BoardTemperature,
     TemperatureText},
    {Question::CpuFanSpeed, String::CpuFanSpeedReading, Sensor::CpuFan, FanSpeedText},
    {Question::Chassis1FanSpeed, String::Chassis1FanSpeedReading, Sensor::ChassisFan1,
     FanSpeedText},
    {Question::Chassis2FanSpeed, String::Chassis2FanSpeedReading, Sensor::ChassisFan2,
     FanSpeedText},
    {Question::CoreVoltage, String::CoreVoltageReading, Sensor::CoreVoltage, VoltageText},
};

}  // namespace

Status MainForms::Start(ByteView package_list) {
  CreateFormVariables(setup_forms::kCreatedVariables);
  const Status status = Publish(package_list);
  if (IsError(status)) return status;
  WriteFormTable();
  ShowSystemInformation();
  for (const MonitorRow& row : kMonitorRows) TakeReading(row.question);
  if (const auto version = ReadVariableCopy(kRecordedVersionName, kBoardVariableGuid)) {
    Show(String::RecordedVersion, Widen(AsciiFromBytes(*version)));
  }
  return Status::Success;
}

// Unsupported leaves the work to setup: it stores the value, or loads the form's own default.
Status MainForms::OnCallback(efi::BrowserAction action, uint16_t question_id, void*,
                             efi::BrowserActionRequest&) {
  if (action == efi::BrowserAction::Changed && question_id == kAboutRow) {
    ShowAboutBox();
    return Status::Success;
  }
  if (action == efi::BrowserAction::Changing && Question{question_id} == Question::UserProfile) {
    OpenUserProfiles();
    return Status::Success;
  }
  if (action == efi::BrowserAction::Changing) TakeReading(Question{question_id});
  return Status::Unsupported;
}

void MainForms::Show(String string, std::u16string_view text) const {
  SetText(Token(string), text);
}

void MainForms::ShowSystemInformation() const {
  auto* processors = LocateProtocol<ProcessorInfoProtocol>();
  const ProcessorInfo* processor = nullptr;
  if (processors && !IsError(processors->GetInfo(processors, 0, &processor))) {
    Show(String::ProcessorName, Widen(processor->name));
  }
  if (const auto* clocks = LocateProtocol<ClockInfoProtocol>()) {
    Show(String::TotalMemory, Format(u"%d MB", clocks->memory_megabytes));
  }
}

void MainForms::TakeReading(Question question) const {
  const auto* row = std::ranges::find(kMonitorRows, question, &MonitorRow::question);
  if (row == std::end(kMonitorRows)) return;
  if (const auto* monitor = LocateProtocol<HwMonitorProtocol>()) {
    Show(row->reading, row->text(*monitor, row->sensor));
  }
}

void MainForms::WriteFormTable() const {
  const FormTableEntry rows[] = {{Package(), Token(String::AboutTitle), Token(String::AboutHelp)}};
  Bytes table;
  AppendValue<uint16_t>(table, std::size(rows));
  AppendBytes(table, BytesOf(rows));
  const FormVariable& variable = setup_forms::kBoardFormTable;
  WriteVariable(variable.name, variable.guid, variable.attributes, table);
}

void MainForms::ShowAboutBox() const {
  auto* screen = LocateProtocol<PostScreenProtocol>();
  if (!screen) return;
  uint8_t selection = 0;
  screen->ShowPostMessageBox(Text(Token(String::AboutTitle)).c_str(),
                             Text(Token(String::AboutText)).c_str(), MessageBoxType::Ok,
                             &selection);
}
