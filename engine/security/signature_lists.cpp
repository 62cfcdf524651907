#include "engine/security/signature_lists.h"

#include <algorithm>

#include "platform/base/byte_reader.h"

namespace {

constexpr size_t kMaxStoreSize = 128 * 1024;
constexpr size_t kListHeaderSize = 28;
constexpr size_t kOwnerSize = sizeof(Guid);
constexpr size_t kMinListSize = kListHeaderSize + kOwnerSize + 1;

constexpr Guid kX509 = "A5C059A1-94E4-4AA7-87B5-AB155C2BF072"_guid;
constexpr Guid kRsa2048 = "3C5766E8-269C-4E34-AA14-ED776E85B3B6"_guid;
constexpr Guid kKnownTypes[] = {
    kX509,
    kRsa2048,
    "3BD2A492-96C0-4079-B420-FCF98EF103ED"_guid,  // The SHA-256 of an X.509 certificate.
    "7076876E-80C2-4EE6-AAD2-28B349A6865B"_guid,  // Its SHA-384.
    "446DBF63-2502-4CDA-BCFA-2465D2B0FE9D"_guid,  // Its SHA-512.
    "C1C41626-504C-4092-ACA9-41F936934328"_guid,  // SHA-256.
    "E2B36190-879B-4A3D-AD8D-F2E7BBA32784"_guid,  // RSA-2048 over SHA-256.
    "67F8444F-8743-48F1-A328-1EAAB8736080"_guid,  // RSA-2048 over SHA-1.
    "452E8CED-DFFF-4B8C-AE01-5118862E682C"_guid,  // Managed outside the firmware.
};

std::optional<SignatureList> ParseList(ByteView bytes, size_t offset) {
  ByteReader in(bytes);
  const Guid type = in.ReadGuid();
  in.Skip(sizeof(uint32_t));
  const uint32_t header_size = in.U32();
  const uint32_t signature_size = in.U32();
  const ByteView signatures = in.Rest();
  if (bytes.size() < kMinListSize || std::ranges::count(kKnownTypes, type) == 0 ||
      header_size != 0 || signature_size < kOwnerSize || signature_size > signatures.size()) {
    return std::nullopt;
  }
  return SignatureList{offset, type, (signatures.size() + signature_size - 1) / signature_size,
                       signatures.first(signature_size).subspan(kOwnerSize)};
}

}  // namespace

bool SignatureList::HoldsCertificates() const {
  return type == kX509 || type == kRsa2048;
}

std::optional<std::vector<SignatureList>> ParseSignatureLists(ByteView store) {
  if (store.size() > kMaxStoreSize) return std::nullopt;
  std::vector<SignatureList> lists;
  size_t offset = 0;
  while (const auto size = LoadAt<uint32_t>(store, offset + sizeof(Guid))) {
    const auto bytes = Slice(store, offset, *size);
    if (!bytes) break;
    const auto list = ParseList(*bytes, offset);
    if (!list) return std::nullopt;
    lists.push_back(*list);
    offset += *size;
  }
  if (lists.empty()) return std::nullopt;
  return lists;
}

Status CountSignatures(ByteView store, size_t* count) {
  const auto lists = ParseSignatureLists(store);
  if (!lists) return Status::SecurityViolation;
  size_t total = 0;
  for (const SignatureList& list : *lists) total += list.signature_count;
  if (count) *count = total;
  return Status::Success;
}
