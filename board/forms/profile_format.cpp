#include "board/forms/profile_format.h"

#include "platform/base/byte_reader.h"
#include "platform/base/protocols.h"

namespace {

uint32_t CrcOf(ByteView profile) {
  const ByteView covered = profile.subspan(sizeof(uint32_t));
  uint32_t crc = 0;
  BootServices().CalculateCrc32(covered.data(), covered.size(), &crc);
  return crc;
}

}  // namespace

ProfileContents ReadProfile(ByteView profile, const ProfileHeader& ours,
                            std::span<const size_t> sizes) {
  ByteReader in(profile);
  const auto header = in.Read<ProfileHeader>();
  if (!in.Ok() || header.crc != CrcOf(profile)) return {};
  if (header.platform != ours.platform) return {ProfileResult::OtherPlatform};
  if (header.processor_family != ours.processor_family) {
    return {ProfileResult::OtherProcessorFamily};
  }
  if (header.version != ours.version) return {ProfileResult::OtherVersion};

  ProfileContents contents{ProfileResult::Success};
  for (const size_t size : sizes) contents.variables.push_back({in.Bytes(size)});
  if (in.Remaining() != 0) {
    for (size_t i = 0; i < sizes.size(); ++i) {
      contents.variables[i].named = in.Bytes(LayoutRecordSize(sizes[i]));
    }
  }
  if (!in.Ok() || in.Remaining() != 0) return {};
  return contents;
}

Bytes WriteProfile(const ProfileHeader& ours, std::span<const ByteView> variables,
                   std::span<const ByteView> named) {
  Bytes profile;
  AppendValue(profile, ours);
  for (const ByteView bytes : variables) AppendBytes(profile, bytes);
  for (const ByteView record : named) AppendBytes(profile, record);
  StoreAt(profile, 0, CrcOf(profile));
  return profile;
}
