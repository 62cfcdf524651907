/*
 * Gives the firmware's file systems numbered names and turns paths such as "fs2:\dir" back into
 * open files. ScanVolumes fixes the numbering, and OpenVolumeFile uses a path's number as an index
 * into a VolumeList, so a path has a meaning only together with the list it was made from.
 * ListDirectory builds on OpenVolumeFile and filters what it finds. Failures come back as empty
 * optionals.
 */
#include "frontend/dialogs/volumes.h"

#include <algorithm>

#include "platform/base/device_path.h"
#include "platform/base/format.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"

namespace {

constexpr uint64_t kMebibyte = 1024 * 1024;

// The first messaging node of the device path decides: a path through PCI and then USB counts, one
// through another bus does not. An optical node met on the way rules the volume out, even behind
// USB.
bool IsOnUsbDrive(efi::Handle volume) {
  const std::optional<DevicePath> path = DevicePath::OfHandle(volume);
  if (!path) return false;
  bool usb = false;
  for (const DevicePath::Node& node : path->Nodes()) {
    if (node.kind == efi::NodeKind::CdRom) return false;
    if (node.Type() != efi::NodeType::Messaging) continue;
    if (node.kind != efi::NodeKind::Usb) break;
    usb = true;
  }
  return usb;
}

void AddVolume(VolumeList& volumes, efi::Handle handle) {
  // Taken before the volume is added, so the number equals its index in `all`. A volume that
  // cannot be opened still takes a number.
  const std::u16string name = Format(u"fs%d:\\", volumes.all.size());
  const std::optional<VolumeFile> root = VolumeFile::OpenRoot(handle);
  const std::optional<VolumeInfo> info = root ? root->Volume() : std::nullopt;
  const uint64_t size = info ? info->size / kMebibyte : 0;

  volumes.all.push_back({handle, name, info ? Format(u"%s [%d MB]", name, size) : name});
  if (!root || !IsOnUsbDrive(handle)) return;
  volumes.usb.push_back(
      {handle, name, info ? Format(u"fs%d:\\ [USB %d MB]", volumes.usb.size(), size) : name});
}

std::u16string_view TrimCharacter(std::u16string_view text, char16_t character) {
  while (text.starts_with(character)) text.remove_prefix(1);
  while (text.ends_with(character)) text.remove_suffix(1);
  return text;
}

// A filter matches anywhere in the name, so ".bin" also lets "a.bin.old" through. Without filters
// just the directories remain, ".." among them.
bool IsListed(const FileEntry& entry, std::initializer_list<std::u16string_view> filters) {
  if (entry.name.empty() || entry.name == u".") return false;
  return entry.IsDirectory() || std::ranges::any_of(filters, [&](std::u16string_view filter) {
           return entry.name.find(filter) != entry.name.npos;
         });
}

}  // namespace

VolumeList ScanVolumes() {
  VolumeList volumes;
  for (const efi::Handle handle : LocateHandles(efi::SimpleFileSystem::kGuid)) {
    AddVolume(volumes, handle);
  }
  return volumes;
}

std::vector<std::u16string> VolumeLabels(const std::vector<NamedVolume>& volumes) {
  std::vector<std::u16string> labels;
  for (const NamedVolume& volume : volumes) labels.push_back(volume.label);
  return labels;
}

// For "fs12:\a" the text before the colon is "fs12"; trimming leaves "12", and the result is 12.
std::optional<uint64_t> ParseVolumeIndex(std::u16string_view path) {
  const size_t colon = path.find(u':');
  if (colon == path.npos) return std::nullopt;
  const std::u16string_view number =
      TrimBlanks(TrimCharacter(TrimCharacter(path.substr(0, colon), u'f'), u's'));
  const std::u16string_view digits(number.begin(), std::ranges::find_if_not(number, IsAsciiDigit));
  if (digits.empty()) return 0;
  // A number that cannot be parsed becomes one that lies beyond the end of the list, so
  // OpenVolumeFile finds nothing.
  return ParseUnsigned(digits).value_or(UINT64_MAX);
}

std::optional<VolumeFile> OpenVolumeFile(const VolumeList& volumes, std::u16string_view path,
                                         uint64_t mode) {
  const std::optional<uint64_t> index = ParseVolumeIndex(path);
  const size_t backslash = path.find(u'\\');
  if (!index || *index >= volumes.all.size() || backslash == path.npos) return std::nullopt;
  const std::optional<VolumeFile> root = VolumeFile::OpenRoot(volumes.all[*index].handle);
  // The backslash stays in the path: "fs2:\a\b" opens "\a\b" from the root.
  return root ? root->Open(path.substr(backslash), mode) : std::nullopt;
}

std::optional<DirectoryListing> ListDirectory(const VolumeList& volumes, std::u16string_view path,
                                              std::initializer_list<std::u16string_view> filters) {
  const std::optional<VolumeFile> directory = OpenVolumeFile(volumes, path);
  const std::optional<FileEntry> info = directory ? directory->Info() : std::nullopt;
  if (!info || !info->IsDirectory()) return std::nullopt;

  DirectoryListing listing = directory->Entries();
  std::erase_if(listing, [&](const FileEntry& entry) { return !IsListed(entry, filters); });
  for (FileEntry& entry : listing) {
    if (entry.IsDirectory()) entry.size = 0;
  }
  return listing;
}
