// Publishes a compiled form set on a handle of its own, with Device Path and Config Access.
#pragma once

#include <span>
#include <string_view>

#include "platform/base/device_path.h"
#include "platform/base/layout_record.h"
#include "platform/uefi/hii.h"

// A variable of a form set, with the contents that its defaults give it.
struct FormVariable {
  std::u16string_view name;
  Guid guid;
  uint32_t attributes;
  ByteView contents;
  ByteView named;  // A bit a byte: set where a question or a field of its layout lies.
};

// Whether a byte stored under another layout, which named the bytes of `stored_named`, holds the
// user's choice under `variable`'s: not when only `variable`'s layout names it, as a new
// question's byte. Without a record of that layout, every stored byte holds one.
bool HoldsStoredChoice(const FormVariable& variable, std::optional<ByteView> stored_named,
                       size_t byte);

// Creates the missing variables and completes the short ones. A stored variable keeps every byte
// that the layout which stored it named; a byte that only this layout names, such as a new
// question's, takes its default. Which bytes were named is kept beside each non-volatile
// variable, as "NAMELayout", out of the operating system's reach; without that record every stored
// byte counts as named, and a record with runtime access counts as none.
void CreateFormVariables(std::span<const FormVariable> variables);

// Its variables are UEFI variables, so Config Access has only callbacks to serve.
class PublishedFormSet : private efi::HiiConfigAccess {
 public:
  PublishedFormSet();
  PublishedFormSet(const PublishedFormSet&) = delete;
  PublishedFormSet& operator=(const PublishedFormSet&) = delete;
  virtual ~PublishedFormSet() = default;

  // Replaces the packages when the form set is already published.
  Status Publish(ByteView package_list);
  void Withdraw();
  efi::HiiHandle Package() const { return package_; }

  // In the platform language.
  std::u16string Text(uint16_t token) const;
  // These write the text in every language. AddText gives 0 on failure.
  void SetText(uint16_t token, std::u16string_view text) const;
  uint16_t AddText(std::u16string_view text) const;

 protected:
  virtual Status OnCallback(efi::BrowserAction, uint16_t /*question_id*/, void* /*value*/,
                            efi::BrowserActionRequest& /*request*/) {
    return Status::Unsupported;
  }

 private:
  static Status EFIAPI Dispatch(efi::HiiConfigAccess* self, efi::BrowserAction action,
                                uint16_t question_id, uint8_t value_type, void* value,
                                efi::BrowserActionRequest* request);
  Status InstallHandle(const Guid& name);
  std::vector<std::string> Languages() const;

  DevicePath path_;
  efi::Handle handle_ = nullptr;
  efi::HiiHandle package_ = nullptr;
};
