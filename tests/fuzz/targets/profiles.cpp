// A user profile as the board reads it, and the values that it brings, checked against questions of
// every kind as setup checks a loaded profile. The CRC is made right first, as a crafted file's is.
#include "board/forms/profile_format.h"
#include "engine/values/value_checks.h"
#include "platform/base/protocols.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

using Kind = ValueRule::Kind;

constexpr ProfileHeader kOurs{.platform = "4E1D7C52-3A66-4F0B-9E2D-8C5B7A1F0E93"_guid,
                              .processor_family = 0xA00F00,
                              .version = 1};
constexpr size_t kSizes[] = {24, 4, 2};

uint64_t Signed(int64_t value) {
  return static_cast<uint64_t>(value);
}

// Some bytes are held by no question, one by two, and some rules are of no use at all.
const std::vector<ValueRule>& Rules() {
  static const std::vector<ValueRule> rules = {
      {0, 0, 1, 1, true, Kind::Options, 0, 0, {0, 1, 3}},
      {0, 1, 2, 2, true, Kind::SignedRange, Signed(-200), Signed(200)},
      {0, 3, 1, 1, false, Kind::Range, 0, 255},
      {0, 4, 4, 1, true, Kind::Options, 0, 0, {1, 2, 3, 0}},
      {0, 8, 8, 8, true, Kind::Range, 5, UINT64_MAX - 1},
      {0, 16, 6, 6, true, Kind::AnyText},
      {0, 16, 6, 3, true, Kind::Options, 0, 0, {0}},
      {0, 22, 9, 9, true, Kind::Range, 0, 1},
      {1, 0, 2, 2, true, Kind::Range, 90, 120},
      {1, 2, 2, 0, true, Kind::Range, 0, 9},
      {7, 0, 1, 1, true, Kind::Range, 0, 9},
  };
  return rules;
}

void ReadAndCheck(ByteView profile) {
  const ProfileContents contents = ReadProfile(profile, kOurs, kSizes);
  if (contents.result != ProfileResult::Success) return;
  const ValueCache before = {Bytes(kSizes[0], 1), Bytes(kSizes[1]), Bytes(kSizes[2])};
  ValueCache after = before;
  for (size_t i = 0; i < contents.variables.size(); ++i)
    CopyPadded(after[i], contents.variables[i].bytes);
  KeepUnheldValues(Rules(), before, after);
  FindRefusedValue(Rules(), before, after);
  FindRefusedValue(Rules(), after, ValueCache(1));
}

}  // namespace

void FuzzProfiles(ByteView input) {
  ReadAndCheck(input);
  if (input.size() < sizeof(uint32_t)) return;
  Bytes crafted = ToVector(input);
  uint32_t crc = 0;
  BootServices().CalculateCrc32(crafted.data() + sizeof(crc), crafted.size() - sizeof(crc), &crc);
  StoreAt(crafted, 0, crc);
  ReadAndCheck(crafted);
}
