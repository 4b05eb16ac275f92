/*
 * Passes the text to the platform's SHA-256 and returns its hexadecimal digest.
 */
#include "server/CryptSHA.h"

#include "platform/core/Sha256.h"

namespace Orvane::Crypt {

std::string CryptSHA::GenerateHash(std::string_view text) { return Engine::Sha256::HexOf(text); }

}  // namespace Orvane::Crypt
