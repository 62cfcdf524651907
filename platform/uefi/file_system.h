// Volumes, files and their information records.
#pragma once

#include "platform/uefi/types.h"

namespace efi {

inline constexpr uint64_t kFileModeRead = 0x01;
inline constexpr uint64_t kFileModeWrite = 0x02;
inline constexpr uint64_t kFileModeCreate = 1ULL << 63;

inline constexpr uint64_t kFileReadOnly = 0x01;
inline constexpr uint64_t kFileHidden = 0x02;
inline constexpr uint64_t kFileSystem = 0x04;
inline constexpr uint64_t kFileDirectory = 0x10;
inline constexpr uint64_t kFileArchive = 0x20;

// The terminated file name follows the record.
struct FileInfo {
  static constexpr Guid kGuid = "09576E92-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint64_t size;
  uint64_t file_size;
  uint64_t physical_size;
  Time create_time;
  Time last_access_time;
  Time modification_time;
  uint64_t attribute;
};
static_assert(sizeof(FileInfo) == 80);

// The terminated volume label follows the record.
struct [[gnu::packed]] FileSystemInfo {
  static constexpr Guid kGuid = "09576E93-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint64_t size;
  uint8_t read_only;
  uint8_t padding[7];
  uint64_t volume_size;
  uint64_t free_space;
  uint32_t block_size;
};
static_assert(sizeof(FileSystemInfo) == 36);

// The information is the terminated label alone.
inline constexpr Guid kVolumeLabelInfoGuid = "DB47D7D3-FE81-11D3-9A35-0090273FC14D"_guid;

struct File {
  uint64_t revision;
  Status(EFIAPI* Open)(File* self, File** opened, const char16_t* name, uint64_t mode,
                       uint64_t attributes);
  Status(EFIAPI* Close)(File* self);
  Status(EFIAPI* Delete)(File* self);
  Status(EFIAPI* Read)(File* self, size_t* size, void* buffer);
  Status(EFIAPI* Write)(File* self, size_t* size, const void* buffer);
  Status(EFIAPI* GetPosition)(File* self, uint64_t* position);
  Status(EFIAPI* SetPosition)(File* self, uint64_t position);
  Status(EFIAPI* GetInfo)(File* self, const Guid* type, size_t* size, void* buffer);
  Status(EFIAPI* SetInfo)(File* self, const Guid* type, size_t size, const void* buffer);
  Status(EFIAPI* Flush)(File* self);
};
static_assert(sizeof(File) == 88);

struct SimpleFileSystem {
  static constexpr Guid kGuid = "964E5B22-6459-11D2-8E39-00A0C969723B"_guid;

  uint64_t revision;
  Status(EFIAPI* OpenVolume)(SimpleFileSystem* self, File** root);
};

}  // namespace efi
