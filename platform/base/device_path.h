// A device path whose node lengths have been checked, so that walking it cannot go astray.
#pragma once

#include <string>

#include "platform/base/bytes.h"
#include "platform/uefi/device_path.h"

class DevicePath {
 public:
  struct Node {
    efi::NodeKind kind;
    ByteView data;  // What follows the node's header. It lives as long as the path is unchanged.

    efi::NodeType Type() const { return static_cast<efi::NodeType>(static_cast<int>(kind) >> 8); }
    uint8_t Subtype() const { return static_cast<uint8_t>(kind); }
    // The field at `offset` of the data; zero when the node is too short for it.
    template <PlainData T>
    T Field(size_t offset) const {
      return LoadAt<T>(data, offset).value_or(T{});
    }
  };

  // A path of no nodes.
  DevicePath();

  // The first path in `bytes`; whatever follows its end node is ignored.
  static std::optional<DevicePath> Parse(ByteView bytes);
  // A path that the firmware hands over without a size. Nothing for null.
  static std::optional<DevicePath> FromFirmware(const efi::DevicePathNode* path);
  static std::optional<DevicePath> OfHandle(efi::Handle handle);

  // Without the end node.
  std::vector<Node> Nodes() const;
  std::optional<Node> Find(efi::NodeKind kind) const;
  bool Empty() const { return bytes_.size() == sizeof(efi::DevicePathNode); }
  bool StartsWith(const DevicePath& prefix) const;
  // The first node, if it is of that kind.
  std::optional<Node> Leading(efi::NodeKind kind) const;
  std::optional<Node> FindLast(efi::NodeType type) const;

  // The first `count` nodes, and all but those.
  DevicePath First(size_t count) const;
  DevicePath After(size_t count) const;

  DevicePath& Append(efi::NodeKind kind, ByteView data);
  DevicePath& Append(const DevicePath& tail);
  DevicePath& AppendFile(std::u16string_view file_path);

  // With the end node.
  ByteView View() const { return bytes_; }
  const efi::DevicePathNode* Raw() const {
    return reinterpret_cast<const efi::DevicePathNode*>(bytes_.data());
  }

  // In the firmware's notation; empty when the firmware has none.
  std::u16string ToText() const;

  friend bool operator==(const DevicePath&, const DevicePath&) = default;

 private:
  Bytes bytes_;
};

struct LocatedDevice {
  efi::Handle handle;
  DevicePath remaining;
};

// The handle with that protocol whose own path is the longest start of `path`.
std::optional<LocatedDevice> LocateDevice(const Guid& protocol, const DevicePath& path);
