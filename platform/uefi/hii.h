// The HII database and its string, font and configuration protocols.
#pragma once

#include "platform/uefi/device_path.h"
#include "platform/uefi/graphics_output.h"

namespace efi {

enum class HiiPackageType : uint8_t {
  All = 0x00,
  Guid = 0x01,
  Forms = 0x02,
  Strings = 0x04,
  Fonts = 0x05,
  Images = 0x06,
  SimpleFonts = 0x07,
  DevicePath = 0x08,
  KeyboardLayout = 0x09,
  End = 0xDF,
};

// The packages follow the header. A pointer to the image's own list is on its handle under kGuid.
struct HiiPackageListHeader {
  static constexpr Guid kGuid = "6A1EE763-D47A-43B4-AABE-EF1DE2AB56FC"_guid;

  Guid guid;
  uint32_t length;
};
static_assert(sizeof(HiiPackageListHeader) == 20);

// Packages lie at any alignment. The length counts the header.
struct [[gnu::packed]] HiiPackageHeader {
  uint32_t length : 24;
  HiiPackageType type : 8;
};
static_assert(sizeof(HiiPackageHeader) == 4);

enum class HiiNotifyType : size_t { NewPack = 1, RemovePack = 2, ExportPack = 4, AddPack = 8 };

using HiiPackageNotify = Status(EFIAPI*)(HiiPackageType type, const Guid* package_guid,
                                         const HiiPackageHeader* package, HiiHandle handle,
                                         HiiNotifyType notify_type);

struct HiiDatabase {
  static constexpr Guid kGuid = "EF9FC172-A1B2-4693-B327-6D32FC416042"_guid;

  Status(EFIAPI* NewPackageList)(HiiDatabase* self, const HiiPackageListHeader* list, Handle driver,
                                 HiiHandle* handle);
  Status(EFIAPI* RemovePackageList)(HiiDatabase* self, HiiHandle handle);
  Status(EFIAPI* UpdatePackageList)(HiiDatabase* self, HiiHandle handle,
                                    const HiiPackageListHeader* list);
  Status(EFIAPI* ListPackageLists)(HiiDatabase* self, HiiPackageType type, const Guid* package_guid,
                                   size_t* size, HiiHandle* handles);
  Status(EFIAPI* ExportPackageLists)(HiiDatabase* self, HiiHandle handle, size_t* size,
                                     void* buffer);
  Status(EFIAPI* RegisterPackageNotify)(HiiDatabase* self, HiiPackageType type,
                                        const Guid* package_guid, HiiPackageNotify notify,
                                        HiiNotifyType notify_type, Handle* registration);
  Status(EFIAPI* UnregisterPackageNotify)(HiiDatabase* self, Handle registration);
  void* FindKeyboardLayouts;
  void* GetKeyboardLayout;
  void* SetKeyboardLayout;
  Status(EFIAPI* GetPackageListHandle)(HiiDatabase* self, HiiHandle handle, Handle* driver);
};
static_assert(sizeof(HiiDatabase) == 88);

struct FontInfo {
  uint32_t style;
  uint16_t size;
  char16_t name[1];
};

struct HiiString {
  static constexpr Guid kGuid = "0FD96974-23AA-4CDC-B9CB-98D17750322A"_guid;

  Status(EFIAPI* NewString)(HiiString* self, HiiHandle handle, uint16_t* token,
                            const char* language, const char16_t* language_name,
                            const char16_t* text, const FontInfo* font);
  Status(EFIAPI* GetString)(HiiString* self, const char* language, HiiHandle handle, uint16_t token,
                            char16_t* text, size_t* size, FontInfo** font);
  Status(EFIAPI* SetString)(HiiString* self, HiiHandle handle, uint16_t token, const char* language,
                            const char16_t* text, const FontInfo* font);
  Status(EFIAPI* GetLanguages)(HiiString* self, HiiHandle handle, char* languages, size_t* size);
  Status(EFIAPI* GetSecondaryLanguages)(HiiString* self, HiiHandle handle, const char* primary,
                                        char* languages, size_t* size);
};

struct FontDisplayInfo {
  static constexpr uint32_t kSystemFont = 0x01;
  static constexpr uint32_t kSystemSize = 0x02;
  static constexpr uint32_t kSystemStyle = 0x04;

  BltPixel foreground;
  BltPixel background;
  uint32_t mask;
  FontInfo font;
};
static_assert(sizeof(FontDisplayInfo) == 20);

struct ImageOutput {
  uint16_t width;
  uint16_t height;
  union {
    BltPixel* bitmap;
    GraphicsOutput* screen;
  };
};
static_assert(sizeof(ImageOutput) == 16);

struct HiiRowInfo {
  size_t start_index;
  size_t end_index;
  size_t line_height;
  size_t line_width;
  size_t baseline_offset;
};

struct HiiFont {
  static constexpr Guid kGuid = "E9CA4775-8657-47FC-97E7-7ED65A084324"_guid;
  static constexpr uint32_t kClip = 0x01;
  static constexpr uint32_t kWrap = 0x02;
  static constexpr uint32_t kClipCleanY = 0x04;
  static constexpr uint32_t kClipCleanX = 0x08;
  static constexpr uint32_t kTransparent = 0x10;
  static constexpr uint32_t kIgnoreIfNoGlyph = 0x20;
  static constexpr uint32_t kIgnoreLineBreak = 0x40;
  static constexpr uint32_t kDirectToScreen = 0x80;

  Status(EFIAPI* StringToImage)(HiiFont* self, uint32_t flags, const char16_t* text,
                                const FontDisplayInfo* font, ImageOutput** image, size_t x,
                                size_t y, HiiRowInfo** rows, size_t* row_count, size_t* columns);
  void* StringIdToImage;
  // The image and its bitmap are pool buffers that the caller frees.
  Status(EFIAPI* GetGlyph)(HiiFont* self, char16_t character, const FontDisplayInfo* font,
                           ImageOutput** image, size_t* baseline);
  void* GetFontInfo;
};

inline constexpr Guid kHiiImageGuid = "31A6406A-6BDF-4E46-B2A2-EBAA89C40920"_guid;

enum class BrowserAction : size_t {
  Changing = 0,
  Changed = 1,
  Retrieve = 2,
  FormOpen = 3,
  FormClose = 4,
  Submitted = 5,
  DefaultStandard = 0x1000,
  DefaultManufacturing = 0x1001,
  DefaultSafe = 0x1002,
};

enum class BrowserActionRequest : size_t {
  None,
  Reset,
  Submit,
  Exit,
  FormSubmitExit,
  FormDiscardExit,
  FormApply,
  FormDiscard,
  Reconnect,
};

// Results are pool buffers that the caller frees.
struct HiiConfigAccess {
  static constexpr Guid kGuid = "330D4706-F2A0-4E4F-A369-B66FA8D54385"_guid;

  Status(EFIAPI* ExtractConfig)(HiiConfigAccess* self, const char16_t* request,
                                const char16_t** progress, char16_t** results);
  Status(EFIAPI* RouteConfig)(HiiConfigAccess* self, const char16_t* configuration,
                              const char16_t** progress);
  Status(EFIAPI* Callback)(HiiConfigAccess* self, BrowserAction action, uint16_t question_id,
                           uint8_t value_type, void* value, BrowserActionRequest* request);
};

struct HiiConfigRouting {
  static constexpr Guid kGuid = "587E72D7-CC50-4F79-8209-CA291FC1A10F"_guid;

  Status(EFIAPI* ExtractConfig)(HiiConfigRouting* self, const char16_t* request,
                                const char16_t** progress, char16_t** results);
  Status(EFIAPI* ExportConfig)(HiiConfigRouting* self, char16_t** results);
  Status(EFIAPI* RouteConfig)(HiiConfigRouting* self, const char16_t* configuration,
                              const char16_t** progress);
  Status(EFIAPI* BlockToConfig)(HiiConfigRouting* self, const char16_t* request,
                                const uint8_t* block, size_t block_size, char16_t** configuration,
                                const char16_t** progress);
  Status(EFIAPI* ConfigToBlock)(HiiConfigRouting* self, const char16_t* configuration,
                                uint8_t* block, size_t* block_size, const char16_t** progress);
  void* GetAltConfig;
};

struct FormBrowser2 {
  static constexpr Guid kGuid = "B9D4C360-BCFB-4F9B-9298-53C136982258"_guid;

  Status(EFIAPI* SendForm)(FormBrowser2* self, const HiiHandle* handles, size_t handle_count,
                           const Guid* form_set, uint16_t form_id, const void* screen_dimensions,
                           BrowserActionRequest* request);
  Status(EFIAPI* BrowserCallback)(FormBrowser2* self, size_t* results_size, char16_t* results,
                                  bool retrieve, const Guid* variable_guid,
                                  const char16_t* variable_name);
};

}  // namespace efi
