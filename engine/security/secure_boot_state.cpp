#include <algorithm>

#include "engine/base/model.h"
#include "engine/base/platform_security.h"
#include "engine/base/value_cache.h"
#include "engine/security/signature_lists.h"
#include "platform/base/debug.h"
#include "platform/base/protocols.h"
#include "platform/base/variables.h"
#include "platform/protocols/key_store_states.h"
#include "platform/protocols/platform_security.h"

namespace {

constexpr const char16_t* kModeVariables[] = {u"SetupMode", u"SecureBoot", u"VendorKeys",
                                              u"AuditMode", u"DeployedMode"};

bool IsFlaggedCertificate(const SignatureList& list) {
  auto* hasher = LocateProtocol<PlatformHashProtocol>();
  if (!hasher || !list.HoldsCertificates()) return false;
  const uint8_t* data = list.first_signature.data();
  const size_t size = list.first_signature.size();
  Sha256Digest digest{};
  const Status status =
      hasher->Hash(hasher, &PlatformHashProtocol::kSha256, 1, &data, &size, digest.data());
  return !IsError(status) && std::ranges::count(PlatformSecurity().flagged_certificates, digest);
}

// Nothing for a malformed store.
std::optional<KeyStoreState> Classify(const KeyStore& store) {
  const auto contents = ReadVariableCopy(store.name, store.vendor);
  if (!contents) return KeyStoreState::Absent;
  const auto lists = ParseSignatureLists(*contents);
  if (!lists) return std::nullopt;
  if (std::ranges::any_of(*lists, IsFlaggedCertificate)) return KeyStoreState::FlaggedCertificate;

  const auto factory = ReadVariableCopy(Format(u"%sDefault", store.name), efi::kGlobalVariableGuid);
  const auto starts_factory_keys = [&](const SignatureList& list) {
    const auto candidate = Slice(*contents, list.offset, factory->size());
    return candidate && SameBytes(*candidate, *factory);
  };
  if (!factory || std::ranges::none_of(*lists, starts_factory_keys)) return KeyStoreState::Present;
  return contents->size() > factory->size() ? KeyStoreState::DefaultAndMore
                                            : KeyStoreState::Default;
}

// Replaces the cached variable by the stored one, if the model and the storage both have it.
void WriteBrowserData(std::u16string_view name, const Guid& vendor) {
  const auto stored = ReadVariableCopy(name, vendor);
  const auto index = FindVariableIndex(name, vendor);
  if (stored && index) SetWholeVariable(*index, *stored);
}

}  // namespace

PlatformSecurityState& PlatformSecurity() {
  static PlatformSecurityState state;
  return state;
}

void UpdateSecureBootState() {
  std::vector<KeyStoreState> states;
  for (const KeyStore& store : kKeyStores) {
    const auto state = Classify(store);
    if (!state) return DebugPrint("The key store %s is malformed\n", store.name);
    states.push_back(*state);
  }
  WriteVariable(kKeyStoreStatesName, kKeyStoreStatesGuid, efi::kVariableBootServiceAccess,
                ElementBytes(states));
  PublishSecureBootState();
}

void PublishSecureBootState() {
  WriteBrowserData(kKeyStoreStatesName, kKeyStoreStatesGuid);
  for (const char16_t* name : kModeVariables) WriteBrowserData(name, efi::kGlobalVariableGuid);
}
