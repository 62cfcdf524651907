// A firmware volume whose files the test puts together section by section.
#pragma once

#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/firmware_volume.h"

class FakeFirmwareVolume : public efi::FirmwareVolume2 {
 public:
  FakeFirmwareVolume();
  efi::Handle Install();

  void AddSection(const Guid& file, efi::SectionType type, ByteView contents);
  void AddRawFile(const Guid& file, ByteView contents) {
    AddSection(file, efi::SectionType::Raw, contents);
  }
  void RemoveFile(const Guid& file);

 private:
  struct Section {
    Guid file;
    efi::SectionType type;
    Bytes contents;
  };

  Status NextFile(void* key, uint8_t* file_type, Guid* file, uint32_t* attributes, size_t* size);
  Status ReadWholeFile(const Guid* file, void** buffer, size_t* size, uint8_t* file_type,
                       uint32_t* attributes, uint32_t* authentication);
  Status ReadOneSection(const Guid* file, efi::SectionType type, size_t instance, void** buffer,
                        size_t* size, uint32_t* authentication);

  std::vector<Section> sections_;
};
