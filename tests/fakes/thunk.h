// Turns a member function of a fake into a function pointer with the firmware's calling convention.
#pragma once

#include "platform/uefi/types.h"

// kThunk<Self, &Fake::Method> calls Self().Method(arguments...).
template <auto Self, auto Method>
struct Thunk;

template <auto Self, typename Fake, typename Result, typename... Arguments,
          Result (Fake::*Method)(Arguments...)>
struct Thunk<Self, Method> {
  static Result EFIAPI Call(Arguments... arguments) { return (Self().*Method)(arguments...); }
};

template <auto Self, auto Method>
inline constexpr auto kThunk = &Thunk<Self, Method>::Call;

// For a fake that derives from its protocol's table: kMethod<Protocol, &Fake::Method> is a slot
// that takes the interface pointer first and calls the method on it.
template <typename Protocol, auto Method>
struct ProtocolMethod;

template <typename Protocol, typename Fake, typename Result, typename... Arguments,
          Result (Fake::*Method)(Arguments...)>
struct ProtocolMethod<Protocol, Method> {
  static Result EFIAPI Call(Protocol* self, Arguments... arguments) {
    return (static_cast<Fake*>(self)->*Method)(arguments...);
  }
};

template <typename Protocol, auto Method>
inline constexpr auto kMethod = &ProtocolMethod<Protocol, Method>::Call;

// Serves the pattern "ask with a size, be told the size needed".
inline Status GiveSized(const void* data, size_t needed, size_t* size, void* buffer) {
  const bool fits = *size >= needed;
  *size = needed;
  if (!fits) return Status::BufferTooSmall;
  if (needed != 0) __builtin_memcpy(buffer, data, needed);
  return Status::Success;
}
