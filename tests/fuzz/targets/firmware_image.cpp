// Capsules, volumes, files and sections, the compressed ones included.
#include "frontend/update/image_search.h"
#include "tests/fuzz/fuzz_targets.h"

void FuzzFirmwareImage(ByteView input) {
  ImageSearch search;
  // The copy shows a result that lies outside live memory.
  if (const auto driver = search.FindFlashDriver(input)) ToVector(*driver);
}
