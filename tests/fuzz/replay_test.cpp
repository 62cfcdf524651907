#include <gtest/gtest.h>

#include <filesystem>

#include "tests/fakes/fake_firmware.h"
#include "tests/fakes/host_files.h"
#include "tests/fuzz/fuzz_targets.h"

// The sanitizers are the judges. A cut input is a copy, so that they see a read past its end.
TEST(FuzzCorpusTest, EverySeedIsReadSafelyWhereverItIsCut) {
  FakeFirmware firmware;
  for (const FuzzTarget& target : kFuzzTargets) {
    const std::string folder = "tests/fuzz/corpus/" + std::string(target.name) + "/";
    for (const auto& file : std::filesystem::directory_iterator(SOURCE_FOLDER "/" + folder)) {
      const Bytes seed = ReadSourceFile(folder + file.path().filename().string());
      EXPECT_FALSE(seed.empty()) << file.path();
      for (size_t size = 0; size <= seed.size(); ++size)
        target.run(ToVector(ByteView(seed).first(size)));
    }
  }
}
