// Records of an NVAR store image, for tests.
#pragma once

#include "platform/base/text.h"
#include "tests/fixtures/engine/form_builder.h"

inline Bytes NvarRecord(uint8_t flags, const Bytes& body) {
  const auto size = static_cast<uint16_t>(10 + body.size());
  return Sequence({{'N', 'V', 'A', 'R'}, ToVector(BytesOf(size)), {0xFF, 0xFF, 0xFF, flags}, body});
}

inline Bytes NvarVariable(const Guid& guid, std::string_view name, const Bytes& data) {
  constexpr uint8_t kWithGuidAndAsciiName = 0x86;
  return NvarRecord(kWithGuidAndAsciiName,
                    Sequence({ToVector(BytesOf(guid)), TerminatedBytes(name), data}));
}
