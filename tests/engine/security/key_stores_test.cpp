#include "board/security/sha256.h"
#include "engine/base/platform_security.h"
#include "engine/security/signature_lists.h"
#include "platform/protocols/key_store_states.h"
#include "platform/protocols/platform_security.h"
#include "tests/fixtures/engine/engine_fixture.h"

namespace {

constexpr Guid kX509 = "A5C059A1-94E4-4AA7-87B5-AB155C2BF072"_guid;
constexpr size_t kCertificateSize = 40;

// One certificate, all of whose bytes are `fill`.
Bytes List(uint8_t fill, uint32_t signature_size = 16 + kCertificateSize, uint32_t header_size = 0,
           const Guid& type = kX509) {
  Bytes list;
  AppendValue(list, type);
  AppendValue(list,
              std::array<uint32_t, 3>{28 + 16 + kCertificateSize, header_size, signature_size});
  AppendValue(list, Guid{});
  AppendBytes(list, Bytes(kCertificateSize, fill));
  return list;
}

Bytes operator+(Bytes a, const Bytes& b) {
  AppendBytes(a, b);
  return a;
}

Status EFIAPI Hash(PlatformHashProtocol*, const Guid*, size_t, const uint8_t* const* data,
                   const size_t* sizes, uint8_t* digest) {
  CopyPadded({digest, 32}, Sha256({data[0], sizes[0]}));
  return Status::Success;
}

using KeyStores = EngineTest;

TEST_F(KeyStores, EachStoreGetsItsStateAndAMalformedOneStopsTheUpdate) {
  constexpr uint8_t kUntouched = 0xEE;
  const Bytes cut_list = ToVector(*Slice(List(9), 0, 50));
  const struct {
    Bytes store;
    uint8_t state;
  } cases[] = {{List(2), 1},
               {List(1), 2},
               {List(2) + List(1), 3},
               {List(1) + List(9), 4},
               {List(2) + cut_list, 1},
               {cut_list, kUntouched},
               {List(1, 0), kUntouched},
               {List(1, 15), kUntouched},
               {List(1, 57), kUntouched},
               {List(1, 52, 4), kUntouched},
               {List(1) + List(1, 56, 0, Guid{1}), kUntouched}};
  const PlatformHashProtocol hasher{{}, Hash};
  firmware.handles.Add(hasher);
  PlatformSecurity().flagged_certificates[1] = Sha256(Bytes(kCertificateSize, 9));
  firmware.variables.Set(u"KEKDefault", efi::kGlobalVariableGuid, List(1));

  for (const auto& [store, state] : cases) {
    firmware.variables.Set(u"KEK", efi::kGlobalVariableGuid, store);
    firmware.variables.Set(kKeyStoreStatesName, kKeyStoreStatesGuid, {0, 0, 0, 0, kUntouched, 0},
                           efi::kVariableBootServiceAccess);
    UpdateSecureBootState();
    EXPECT_EQ(firmware.variables.Get(kKeyStoreStatesName, kKeyStoreStatesGuid),
              (Bytes{0, 0, 0, 0, state, 0}));
  }
  size_t count = 0;
  EXPECT_EQ(CountSignatures(List(1) + List(1, 28), &count), Status::Success);
  EXPECT_EQ(count, 3u);
}

}  // namespace
