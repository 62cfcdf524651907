// The signature lists of a Secure Boot key store.
#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

struct SignatureList {
  size_t offset;  // In the store.
  Guid type;
  size_t signature_count;
  ByteView first_signature;  // Without its owner.

  bool HoldsCertificates() const;
};

// The lists that lie wholly inside the store. Nothing when there is none, or when one is malformed
// or of an unknown type.
std::optional<std::vector<SignatureList>> ParseSignatureLists(ByteView store);

// SecurityViolation for a malformed store.
Status CountSignatures(ByteView store, size_t* count = nullptr);
