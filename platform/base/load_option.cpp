#include "platform/base/load_option.h"

#include "platform/base/byte_reader.h"
#include "platform/base/text.h"

std::optional<LoadOption> ParseLoadOption(ByteView bytes) {
  ByteReader in(bytes);
  LoadOption option;
  option.attributes = in.U32();
  const uint16_t paths_size = in.U16();
  option.description = in.Ucs2UntilNul();
  const ByteView paths = in.Bytes(paths_size);
  auto path = DevicePath::Parse(paths);
  if (!in.Ok() || !path) return std::nullopt;
  option.further_paths = ToVector(paths.subspan(path->View().size()));
  option.path = std::move(*path);
  option.optional_data = ToVector(in.Rest());
  return option;
}

Bytes SerializeLoadOption(const LoadOption& option) {
  const ByteView path = option.path.View();
  Bytes bytes;
  AppendValue(bytes, option.attributes);
  AppendValue(bytes, static_cast<uint16_t>(path.size() + option.further_paths.size()));
  AppendBytes(bytes, TerminatedBytes(option.description));
  AppendBytes(bytes, path);
  AppendBytes(bytes, option.further_paths);
  AppendBytes(bytes, option.optional_data);
  return bytes;
}
