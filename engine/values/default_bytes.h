// Writing a default into a value cache. Defaults of every kind, the user's own snapshot among them,
// leave the passwords as they are.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/value_cache.h"

// Whether the byte at `offset` of variable `index` belongs to a password.
bool IsPasswordByte(uint32_t index, size_t offset);

// Writes `value` at `offset` of the variable's entry, except the bytes that hold passwords.
void WriteDefault(ValueCache& cache, uint32_t index, size_t offset, ByteView value);
