// The machine's file systems under the names that setup shows, such as "fs0:\", and the files on
// them. A path is a volume's name followed by the path on that volume.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/file.h"

struct NamedVolume {
  efi::Handle handle = nullptr;
  std::u16string name;   // "fs2:\", by its position among all volumes.
  std::u16string label;  // For a list: with the size, where that can be read.
};

struct VolumeList {
  // In the firmware's order, labelled "fs2:\ [64 MB]".
  std::vector<NamedVolume> all;
  // Those on USB drives that can be opened, optical ones aside. Their labels count the USB volumes
  // only, "fs0:\ [USB 64 MB]", so a path must be made from the name.
  std::vector<NamedVolume> usb;
};

using DirectoryListing = std::vector<FileEntry>;

// The volumes that are there now. Whoever shows or opens them keeps the list, so that a later scan
// by someone else cannot change what its names mean.
VolumeList ScanVolumes();
std::vector<std::u16string> VolumeLabels(const std::vector<NamedVolume>& volumes);

// The position that the path's volume name stands for; nothing without a colon. A name without
// digits means volume 0.
std::optional<uint64_t> ParseVolumeIndex(std::u16string_view path);

// The volume's name alone opens its root. Read the file with ReadAll, write it with
// ReplaceContents.
std::optional<VolumeFile> OpenVolumeFile(const VolumeList& volumes, std::u16string_view path,
                                         uint64_t mode = VolumeFile::kRead);

// Every directory but ".", and the files whose names contain one of the filters, with letter case
// as given. A directory's size is 0. Nothing when `path` is no directory.
std::optional<DirectoryListing> ListDirectory(const VolumeList& volumes, std::u16string_view path,
                                              std::initializer_list<std::u16string_view> filters);
