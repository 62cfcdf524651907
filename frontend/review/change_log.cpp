/*
 * Collects reviewed changes as NUL-ended UTF-16 lines in the run's state, writes them to one
 * variable on a save, and reads that variable back for display. Lines logged after the last store
 * are lost when the run ends.
 */
#include "frontend/review/change_log.h"

#include "frontend/review/stored_change_log.h"
#include "frontend/session/setup_run.h"
#include "platform/base/calendar.h"
#include "platform/base/debug.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/base/variables.h"
#include "platform/protocols/setup_preferences.h"

namespace {

struct ChangeLogState {
  Bytes pending;
};

void AppendLine(std::u16string_view line) {
  AppendBytes(RunState<ChangeLogState>().pending, TerminatedBytes(line));
}

}  // namespace

void LogChanges(std::span<const std::u16string> lines) {
  if (lines.empty()) return;
  const efi::Time now = ReadClock().value_or(efi::Time{});
  AppendLine(Format(u"[%02d/%02d/%02d %02d:%02d:%02d]", now.year, now.month, now.day, now.hour,
                    now.minute, now.second));
  for (const std::u16string& line : lines) AppendLine(line);
}

void StoreChangeLog() {
  const Bytes& log = RunState<ChangeLogState>().pending;
  // Without this return, a run with nothing logged would erase the log of an earlier save, since
  // UEFI deletes a variable that is written with no data.
  if (log.empty()) return;
  const Status status =
      WriteVariable(kChangeLogName, kSetupPreferencesGuid, efi::kVariableNvBsRt, log);
  // The settings are saved, so this is no reason to keep the user in setup.
  if (IsError(status)) DebugPrint("setup: the change log was not stored (%r)\n", status);
}

std::vector<std::u16string> ReadChangeLog() {
  return ParseChangeLog(ReadVariableCopy(kChangeLogName, kSetupPreferencesGuid).value_or(Bytes()));
}
