// The boot services table: memory, events, the handle database and images.
#pragma once

#include "platform/uefi/device_path.h"
#include "platform/uefi/types.h"

namespace efi {

enum class Tpl : size_t { Application = 4, Callback = 8, Notify = 16, HighLevel = 31 };

enum class MemoryType : uint32_t {
  Reserved,
  LoaderCode,
  LoaderData,
  BootServicesCode,
  BootServicesData,
  RuntimeServicesCode,
  RuntimeServicesData,
  Conventional,
  Unusable,
  AcpiReclaim,
  AcpiNvs,
};

enum class AllocateType : uint32_t { AnyPages, MaxAddress, Address };
enum class TimerDelay : uint32_t { Cancel, Periodic, Relative };
enum class InterfaceType : uint32_t { Native };
enum class SearchType : uint32_t { AllHandles, ByRegisterNotify, ByProtocol };

inline constexpr size_t kPageSize = 4096;

inline constexpr uint32_t kEventTimer = 0x80000000;
inline constexpr uint32_t kEventNotifyWait = 0x100;
inline constexpr uint32_t kEventNotifySignal = 0x200;

inline constexpr uint32_t kOpenByHandleProtocol = 0x01;
inline constexpr uint32_t kOpenGetProtocol = 0x02;
inline constexpr uint32_t kOpenTestProtocol = 0x04;
inline constexpr uint32_t kOpenByChildController = 0x08;
inline constexpr uint32_t kOpenByDriver = 0x10;
inline constexpr uint32_t kOpenExclusive = 0x20;

inline constexpr Guid kReadyToBootEventGroup = "7CE88FB3-4BD7-4679-87A8-A8D8DEE50D2B"_guid;
inline constexpr Guid kExitBootServicesEventGroup = "27ABF055-B1B8-4C26-8048-748F37BAA2DF"_guid;

using EventNotify = void(EFIAPI*)(Event event, void* context);

struct MemoryDescriptor {
  MemoryType type;
  PhysicalAddress physical_start;
  uint64_t virtual_start;
  uint64_t page_count;
  uint64_t attribute;
};
static_assert(sizeof(MemoryDescriptor) == 40);

struct OpenProtocolInformationEntry {
  Handle agent_handle;
  Handle controller_handle;
  uint32_t attributes;
  uint32_t open_count;
};
static_assert(sizeof(OpenProtocolInformationEntry) == 24);

struct BootServices {
  TableHeader header;

  Tpl(EFIAPI* RaiseTpl)(Tpl tpl);
  void(EFIAPI* RestoreTpl)(Tpl tpl);

  Status(EFIAPI* AllocatePages)(AllocateType how, MemoryType type, size_t pages,
                                PhysicalAddress* memory);
  Status(EFIAPI* FreePages)(PhysicalAddress memory, size_t pages);
  Status(EFIAPI* GetMemoryMap)(size_t* size, MemoryDescriptor* map, size_t* key,
                               size_t* descriptor_size, uint32_t* descriptor_version);
  Status(EFIAPI* AllocatePool)(MemoryType type, size_t size, void** buffer);
  Status(EFIAPI* FreePool)(void* buffer);

  Status(EFIAPI* CreateEvent)(uint32_t type, Tpl tpl, EventNotify notify, void* context,
                              Event* event);
  Status(EFIAPI* SetTimer)(Event event, TimerDelay delay, uint64_t time_100ns);
  Status(EFIAPI* WaitForEvent)(size_t count, const Event* events, size_t* index);
  Status(EFIAPI* SignalEvent)(Event event);
  Status(EFIAPI* CloseEvent)(Event event);
  Status(EFIAPI* CheckEvent)(Event event);

  Status(EFIAPI* InstallProtocolInterface)(Handle* handle, const Guid* protocol, InterfaceType type,
                                           void* interface);
  Status(EFIAPI* ReinstallProtocolInterface)(Handle handle, const Guid* protocol,
                                             void* old_interface, void* new_interface);
  Status(EFIAPI* UninstallProtocolInterface)(Handle handle, const Guid* protocol, void* interface);
  Status(EFIAPI* HandleProtocol)(Handle handle, const Guid* protocol, void** interface);
  void* reserved;
  Status(EFIAPI* RegisterProtocolNotify)(const Guid* protocol, Event event, void** registration);
  Status(EFIAPI* LocateHandle)(SearchType search, const Guid* protocol, void* key, size_t* size,
                               Handle* buffer);
  Status(EFIAPI* LocateDevicePath)(const Guid* protocol, const DevicePathNode** path,
                                   Handle* device);
  Status(EFIAPI* InstallConfigurationTable)(const Guid* guid, void* table);

  Status(EFIAPI* LoadImage)(bool boot_policy, Handle parent, const DevicePathNode* path,
                            const void* source, size_t source_size, Handle* image);
  Status(EFIAPI* StartImage)(Handle image, size_t* exit_data_size, char16_t** exit_data);
  Status(EFIAPI* Exit)(Handle image, Status status, size_t exit_data_size, char16_t* exit_data);
  Status(EFIAPI* UnloadImage)(Handle image);
  Status(EFIAPI* ExitBootServices)(Handle image, size_t map_key);

  Status(EFIAPI* GetNextMonotonicCount)(uint64_t* count);
  Status(EFIAPI* Stall)(size_t microseconds);
  Status(EFIAPI* SetWatchdogTimer)(size_t seconds, uint64_t code, size_t data_size,
                                   const char16_t* data);

  Status(EFIAPI* ConnectController)(Handle controller, Handle* driver_images,
                                    const DevicePathNode* remaining_path, bool recursive);
  Status(EFIAPI* DisconnectController)(Handle controller, Handle driver_image, Handle child);

  Status(EFIAPI* OpenProtocol)(Handle handle, const Guid* protocol, void** interface, Handle agent,
                               Handle controller, uint32_t attributes);
  Status(EFIAPI* CloseProtocol)(Handle handle, const Guid* protocol, Handle agent,
                                Handle controller);
  Status(EFIAPI* OpenProtocolInformation)(Handle handle, const Guid* protocol,
                                          OpenProtocolInformationEntry** entries, size_t* count);

  Status(EFIAPI* ProtocolsPerHandle)(Handle handle, Guid*** protocols, size_t* count);
  Status(EFIAPI* LocateHandleBuffer)(SearchType search, const Guid* protocol, void* key,
                                     size_t* count, Handle** buffer);
  Status(EFIAPI* LocateProtocol)(const Guid* protocol, void* registration, void** interface);
  Status(EFIAPI* InstallMultipleProtocolInterfaces)(Handle* handle, ...);
  Status(EFIAPI* UninstallMultipleProtocolInterfaces)(Handle handle, ...);

  Status(EFIAPI* CalculateCrc32)(const void* data, size_t size, uint32_t* crc);
  void(EFIAPI* CopyMem)(void* destination, const void* source, size_t size);
  void(EFIAPI* SetMem)(void* buffer, size_t size, uint8_t value);
  Status(EFIAPI* CreateEventEx)(uint32_t type, Tpl tpl, EventNotify notify, void* context,
                                const Guid* group, Event* event);
};
static_assert(sizeof(BootServices) == 376);
static_assert(offsetof(BootServices, LoadImage) == 200);
static_assert(offsetof(BootServices, LocateProtocol) == 320);

}  // namespace efi
