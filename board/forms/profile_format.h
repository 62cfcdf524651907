// The layout of a user profile file: a header that names the machine it was saved on, then the
// bytes of each saved variable in a fixed order, then for each the record of the bytes that the
// saving firmware's layout named. Reading it does no I/O, so it can be fuzzed alone.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "board/support/form_set.h"
#include "platform/base/bytes.h"
#include "platform/protocols/setup_services.h"

struct ProfileHeader {
  uint32_t crc = 0;  // Of all that follows it.
  Guid platform;
  uint32_t processor_family = 0;
  uint32_t version = 0;
};
static_assert(sizeof(ProfileHeader) == 28 && offsetof(ProfileHeader, version) == 24);

// A saved variable: its bytes and the record of those that its layout names.
struct ProfileVariable {
  ByteView bytes;
  // Nothing in a file of a firmware that kept no such records, where every byte counts as named.
  std::optional<ByteView> named;
};

struct ProfileContents {
  ProfileResult result = ProfileResult::Damaged;
  // On success, one for each size that the reader was given, in that order, pointing into the file.
  std::vector<ProfileVariable> variables;
};

// `ours` is the header that this machine writes; its CRC is not used. The records of the named
// bytes take LayoutRecordSize of each size.
ProfileContents ReadProfile(ByteView profile, const ProfileHeader& ours,
                            std::span<const size_t> sizes);
// `named` holds a record for each of `variables`.
Bytes WriteProfile(const ProfileHeader& ours, std::span<const ByteView> variables,
                   std::span<const ByteView> named);
