// The form in which setup passwords are stored.
#pragma once

#include <cstddef>
#include <cstdint>

// The key of the encoding, a build setting. It must be above 0xFF: a first character equal to it
// would encode to 0, which reads as "no password". Changing it invalidates every stored password.
uint16_t PasswordMultiplier();

// Encodes `size` bytes of zero-padded password in place, padding included. Letter case is lost.
void EncodePasswordDefault(char16_t* password, size_t size);
