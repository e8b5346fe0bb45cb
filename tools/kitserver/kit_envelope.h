#pragma once

#include <optional>
#include <string>

namespace kittool
{

// The kit's envelope, written apart from the kit so each checks the other: AES-128-ECB with
// PKCS#7 padding under the last 16 characters of the kit app key, carried as Base64 text.

// The envelope of the plaintext; no value for an app key shorter than 16 characters.
std::optional<std::string> sealEnvelope(const std::string& plaintext, const std::string& appKey);
// The plaintext of an envelope; no value when it does not open.
std::optional<std::string> openEnvelope(const std::string& envelope, const std::string& appKey);

} // namespace kittool
