#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platformkit
{

// The kit's cipher operations under the kit AES key: the last 16 characters of the kit app
// key, derived on first use and kept for the process. Any thread.
class TQAEncryptionHelper
{
public:
    static TQAEncryptionHelper& sharedInstance();

    // No value while the kit app key is missing or shorter than 16 characters (then the next
    // call tries again).
    std::optional<std::string> fetchAESKey();

    // Base64 text to plaintext; no value on a bad Base64 text, a cipher error or no key.
    std::optional<std::string> decryptContent(std::string_view base64Text);
    // The same for a response body.
    std::optional<std::string> decryptResponseData(std::string_view body);
    // The text enciphered (raw ciphertext bytes); no value without a key.
    std::optional<std::string> encryptStringToData(std::string_view text);

    // Forgets the key (tests).
    void reset();

private:
    TQAEncryptionHelper() = default;

    std::mutex m_mutex;
    std::optional<std::string> m_key;
};

} // namespace platformkit
