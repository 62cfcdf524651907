// Tokens for texts that are made at run time. A package's tokens have 16 bits and cannot be freed,
// so they are used again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/uefi/types.h"

// A token of `package` that has this text in every language that is read; the same one for the
// same text. Never change its text. kNoToken on failure.
uint16_t InternString(efi::HiiHandle package, std::u16string_view text);
// Gives every interned token its text in the language that is now read. Call it when the language
// changes.
void WriteInternedStringsInCurrentLanguage();

// A token that has a text only for as long as this object lives. Fit for passwords.
class TemporaryString {
 public:
  TemporaryString(efi::HiiHandle package, std::u16string_view text);
  ~TemporaryString();
  TemporaryString(const TemporaryString&) = delete;
  TemporaryString& operator=(const TemporaryString&) = delete;

  uint16_t Token() const { return token_; }

 private:
  efi::HiiHandle package_;
  uint16_t token_;
};

void ClearStringAllLanguages(efi::HiiHandle package, uint16_t token);
// For a start with a new HII database.
void ForgetStringTokens();

// The width of a token's text in columns, and that of its widest line; 0 without a text.
size_t GetStringTokenColumns(efi::HiiHandle package, uint16_t token);
size_t GetStringTokenMaxLineColumns(efi::HiiHandle package, uint16_t token);
