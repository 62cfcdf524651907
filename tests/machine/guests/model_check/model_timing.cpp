#include "tests/machine/guests/model_check/model_timing.h"

#include "board/support/board_settings.h"
#include "board/support/form_set.h"
#include "engine/base/defaults.h"
#include "engine/base/save.h"
#include "engine/model/model_build.h"
#include "engine/model/package_queue.h"
#include "platform/base/debug.h"
#include "platform/hardware/hardware.h"

namespace {

constexpr int kRounds = 12;

void TimeOnce(size_t number, ByteView package_list) {
  PublishedFormSet forms;
  if (IsError(forms.Publish(package_list))) Panic("timing: the form set was refused");

  const uint64_t start = ReadCycleCounter();
  const Status build = BuildSetupModel();
  LoadDefaults();
  LoadVariableCache(&Values().optimized_defaults);
  DrainPackageNotifications();
  const uint64_t built = ReadCycleCounter();
  const Status save = SaveAllVariables().status;
  const uint64_t saved = ReadCycleCounter();

  DebugPrint("timing: forms%u build %r %u, save %r %u\n", number, build, built - start, save,
             saved - built);
  FreeSetupModel();
  forms.Withdraw();
}

}  // namespace

void TimeModel() {
  std::vector<std::string> lists;
  while (const auto list = BoardSetting(Format("forms%u", lists.size()))) lists.push_back(*list);
  for (int round = 0; round < kRounds; ++round) {
    for (size_t i = 0; i < lists.size(); ++i) TimeOnce(i, ElementBytes(lists[i]));
  }
}
