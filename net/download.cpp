#include "net/download.h"

#include "net/client_log.h"

#include <zlib.h>

#include "platform/base/byte_reader.h"
#include "platform/base/device_path.h"
#include "platform/base/file.h"
#include "platform/base/text.h"

namespace {

constexpr size_t kCrcOffset = 14;
constexpr size_t kMaxNameLength = 127;
constexpr size_t kMaxUnzippedSize = size_t{128} << 20;

// The number of bytes produced; 0 for a fault.
size_t Inflate(ByteView packed, MutableByteView output) {
  z_stream stream{};
  stream.next_in = const_cast<uint8_t*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = output.data();
  stream.avail_out = static_cast<uInt>(output.size());
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return 0;
  const size_t produced = inflate(&stream, Z_FINISH) == Z_STREAM_END ? stream.total_out : 0;
  inflateEnd(&stream);
  return produced;
}

bool IsOnRootUsbController(efi::Handle volume) {
  const DevicePath path = DevicePath::OfHandle(volume).value_or(DevicePath());
  const auto nodes = path.Nodes();
  return nodes.size() >= 3 && nodes[0].kind == efi::NodeKind::Acpi &&
         nodes[1].kind == efi::NodeKind::Pci && nodes[2].kind == efi::NodeKind::Usb;
}

}  // namespace

Status Unzip_ROM(ByteView archive, UnzippedFile& file) {
  DebugPrint("Unzip ROM \n");
  ByteReader reader(archive);
  reader.Seek(kCrcOffset);
  const uint32_t expected_crc = reader.U32();
  const uint32_t packed_size = reader.U32();
  const uint32_t size = reader.U32();
  const uint16_t name_length = reader.U16();
  const uint16_t extra_length = reader.U16();
  const std::string name = AsciiFromBytes(reader.Bytes(name_length));
  reader.Skip(extra_length);
  const ByteView packed = reader.Bytes(packed_size);
  if (!reader.Ok() || name.empty() || name_length > kMaxNameLength || size == 0 ||
      size > kMaxUnzippedSize) {
    return Status::CrcError;
  }

  auto output = PoolBuffer::Allocate(size);
  const size_t produced = output ? Inflate(packed, *output) : 0;
  if (produced == 0) return Status::CrcError;
  uint32_t crc = 0;
  BootServices().CalculateCrc32(output->data(), produced, &crc);
  if (crc != expected_crc) {
    DebugPrint("Check CRC32 error: %x != %x\n", expected_crc, crc);
    return Status::CrcError;
  }
  DebugPrint("Check CRC32 ok!!\n");
  file = {name, PoolBuffer(output->Release(), produced)};
  return Status::Success;
}

// A file that the drive holds already is never replaced: the copy takes a free name beside it.
void CopyFileToUSB(const UnzippedFile& file) {
  DebugPrint("CopyFileToUSB\n");
  const std::u16string name = Widen(file.name.substr(file.name.find_last_of("\\/") + 1));
  if (name.empty() || name == u"." || name == u"..") return;
  for (const efi::Handle volume : LocateHandles(efi::SimpleFileSystem::kGuid)) {
    std::optional<VolumeFile> root =
        IsOnRootUsbController(volume) ? VolumeFile::OpenRoot(volume) : std::nullopt;
    if (!root) continue;
    const auto free_name = root->FreeName(name);
    if (!free_name) {
      DebugPrint("CopyFileToUSB: no free name beside %s\n", name);
      continue;
    }
    if (*free_name != name)
      DebugPrint("CopyFileToUSB: %s is taken, the copy is %s\n", name, *free_name);
    auto copy = StagedFile::Create(std::move(*root), *free_name);
    const Status status =
        copy ? std::move(*copy).Commit(file.contents, IfNameTaken::Refuse) : Status::AccessDenied;
    if (IsError(status)) DebugPrint("CopyFileToUSB: %s not written, %r\n", *free_name, status);
  }
}

Status Download_File(HttpInstance& http, std::string_view host, std::string_view path,
                     UnzippedFile& file) {
  DebugPrint("Download_File\n");
  PoolBuffer archive;
  Status status = HTTP_Request(http, host, path, archive);
  if (Failed(status, "HTTP_RecieveFile Fail\n")) return status;
  DebugPrint("HTTPptr->zipRomSize = %d\n", archive.size());
  status = Unzip_ROM(archive, file);
  if (Failed(status, "File Unzip fail, Status = %r\n")) return status;
  return status;
}
