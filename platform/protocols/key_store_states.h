// "SecureVarPresent": what each Secure Boot key store holds, a byte each, for setup to show.
#pragma once

#include "platform/uefi/runtime_services.h"

inline constexpr char16_t kKeyStoreStatesName[] = u"SecureVarPresent";
inline constexpr Guid kKeyStoreStatesGuid = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;

enum class KeyStoreState : uint8_t { Absent, Present, Default, DefaultAndMore, FlaggedCertificate };

struct KeyStore {
  const char16_t* name;
  Guid vendor;
};

// In the order of the bytes.
inline constexpr KeyStore kKeyStores[] = {
    {u"dbx", efi::kImageSecurityDatabaseGuid}, {u"dbt", efi::kImageSecurityDatabaseGuid},
    {u"dbr", efi::kImageSecurityDatabaseGuid}, {u"db", efi::kImageSecurityDatabaseGuid},
    {u"KEK", efi::kGlobalVariableGuid},        {u"PK", efi::kGlobalVariableGuid},
};
