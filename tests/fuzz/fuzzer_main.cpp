// libFuzzer's entry. The environment variable FUZZ_TARGET names the target.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/fakes/fake_firmware.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

const FuzzTarget& ChosenTarget() {
  const char* name = std::getenv("FUZZ_TARGET");
  const auto* target = std::ranges::find(kFuzzTargets, name ? name : "", &FuzzTarget::name);
  if (target != std::end(kFuzzTargets)) return *target;
  std::fputs("error: FUZZ_TARGET names no target\n", stderr);
  std::exit(EXIT_FAILURE);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzTarget& target = ChosenTarget();
  static FakeFirmware firmware;
  // Huge pictures and sections only cost time.
  firmware.pool.largest_allocation = size_t{1} << 20;
  firmware.debug_text.clear();
  target.run({data, size});
  return 0;
}
