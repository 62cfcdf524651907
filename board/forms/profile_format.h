// The layout of a user profile file: a header that names the machine it was saved on, then the
// bytes of each saved variable in a fixed order. Reading it does no I/O, so it can be fuzzed alone.
#pragma once

#include <span>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/protocols/setup_services.h"

struct ProfileHeader {
  uint32_t crc = 0;  // Of all that follows it.
  Guid platform;
  uint32_t processor_family = 0;
  uint32_t version = 0;
};
static_assert(sizeof(ProfileHeader) == 28 && offsetof(ProfileHeader, version) == 24);

struct ProfileContents {
  ProfileResult result = ProfileResult::Damaged;
  // On success, one for each size that the reader was given, in that order, pointing into the file.
  std::vector<ByteView> variables;
};

// `ours` is the header that this machine writes; its CRC is not used.
ProfileContents ReadProfile(ByteView profile, const ProfileHeader& ours,
                            std::span<const size_t> sizes);
Bytes WriteProfile(const ProfileHeader& ours, std::span<const ByteView> variables);
