#include "platform/base/device_path.h"

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/base/pool.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"

namespace {

constexpr size_t kHeaderSize = sizeof(efi::DevicePathNode);
constexpr size_t kMaxNodeData = UINT16_MAX - kHeaderSize;
constexpr size_t kMaxFirmwarePathSize = 64 * 1024;
constexpr uint8_t kEndNode[kHeaderSize] = {0x7F, 0xFF, kHeaderSize, 0};

DevicePath::Node ReadNode(ByteReader& in) {
  const auto kind = static_cast<efi::NodeKind>(in.BigU16());
  const uint16_t length = in.U16();
  if (length < kHeaderSize) in.Fail();
  return {kind, in.Bytes(length - kHeaderSize)};
}

DevicePath Join(std::span<const DevicePath::Node> nodes) {
  DevicePath path;
  for (const DevicePath::Node& node : nodes) path.Append(node.kind, node.data);
  return path;
}

}  // namespace

DevicePath::DevicePath() : bytes_(ToVector(kEndNode)) {}

std::optional<DevicePath> DevicePath::Parse(ByteView bytes) {
  ByteReader in(bytes);
  DevicePath path;
  for (Node node = ReadNode(in); in.Ok(); node = ReadNode(in)) {
    if (node.kind == efi::NodeKind::End) return path;
    path.Append(node.kind, node.data);
  }
  return std::nullopt;
}

std::optional<DevicePath> DevicePath::FromFirmware(const efi::DevicePathNode* path) {
  if (!path) return std::nullopt;
  const auto* start = reinterpret_cast<const uint8_t*>(path);
  for (size_t size = 0; size < kMaxFirmwarePathSize;) {
    ByteReader header({start + size, kHeaderSize});
    const auto kind = static_cast<efi::NodeKind>(header.BigU16());
    const uint16_t length = header.U16();
    if (length < kHeaderSize) break;
    size += length;
    if (kind == efi::NodeKind::End) return Parse({start, size});
  }
  return std::nullopt;
}

std::optional<DevicePath> DevicePath::OfHandle(efi::Handle handle) {
  return FromFirmware(HandleProtocol<efi::DevicePathNode>(handle));
}

std::vector<DevicePath::Node> DevicePath::Nodes() const {
  std::vector<Node> nodes;
  ByteReader in(bytes_);
  while (in.Remaining() > kHeaderSize) nodes.push_back(ReadNode(in));
  return nodes;
}

std::optional<DevicePath::Node> DevicePath::Find(efi::NodeKind kind) const {
  for (const Node& node : Nodes()) {
    if (node.kind == kind) return node;
  }
  return std::nullopt;
}

std::optional<DevicePath::Node> DevicePath::Leading(efi::NodeKind kind) const {
  ByteReader in(bytes_);
  const Node first = ReadNode(in);
  return first.kind == kind ? std::optional(first) : std::nullopt;
}

std::optional<DevicePath::Node> DevicePath::FindLast(efi::NodeType type) const {
  std::optional<Node> last;
  for (const Node& node : Nodes()) {
    if (node.Type() == type) last = node;
  }
  return last;
}

bool DevicePath::StartsWith(const DevicePath& prefix) const {
  const size_t size = prefix.bytes_.size() - kHeaderSize;
  return size < bytes_.size() && SameBytes(View().first(size), prefix.View().first(size));
}

DevicePath DevicePath::First(size_t count) const {
  const std::vector<Node> nodes = Nodes();
  return Join(std::span(nodes).first(std::min(count, nodes.size())));
}

DevicePath DevicePath::After(size_t count) const {
  const std::vector<Node> nodes = Nodes();
  return Join(std::span(nodes).subspan(std::min(count, nodes.size())));
}

DevicePath& DevicePath::Append(efi::NodeKind kind, ByteView data) {
  data = data.first(std::min(data.size(), kMaxNodeData));
  Bytes node;
  AppendValue(node, __builtin_bswap16(static_cast<uint16_t>(kind)));
  AppendValue(node, static_cast<uint16_t>(kHeaderSize + data.size()));
  AppendBytes(node, data);
  bytes_.insert(bytes_.end() - kHeaderSize, node.begin(), node.end());
  return *this;
}

DevicePath& DevicePath::Append(const DevicePath& tail) {
  const Bytes nodes = ToVector(tail.View());
  bytes_.resize(bytes_.size() - kHeaderSize);
  AppendBytes(bytes_, nodes);
  return *this;
}

DevicePath& DevicePath::AppendFile(std::u16string_view file_path) {
  return Append(efi::NodeKind::FilePath, TerminatedBytes(file_path));
}

std::u16string DevicePath::ToText() const {
  const auto* converter = LocateProtocol<efi::DevicePathToText>();
  if (!converter) return {};
  const PoolPtr<char16_t> text(converter->ConvertDevicePathToText(Raw(), false, false));
  return std::u16string(TextOrEmpty(text.get()));
}

std::optional<LocatedDevice> LocateDevice(const Guid& protocol, const DevicePath& path) {
  const efi::DevicePathNode* rest = path.Raw();
  efi::Handle handle = nullptr;
  if (IsError(BootServices().LocateDevicePath(&protocol, &rest, &handle))) return std::nullopt;
  return LocatedDevice{handle, DevicePath::FromFirmware(rest).value_or(DevicePath())};
}
