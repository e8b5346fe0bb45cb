/*
 * Derives one AES key from the kit app key and runs the kit's encryption and decryption with it.
 * Each operation fetches the key first, and the mutex guards just the cached copy, so the cipher
 * work itself runs outside the lock.
 */
#include "platformkit/crypto/TQAEncryptionHelper.h"

#include "platformkit/TQAPlatformInfoCenter.h"
#include "platformkit/crypto/kit_crypto.h"

namespace platformkit
{

TQAEncryptionHelper& TQAEncryptionHelper::sharedInstance()
{
    static TQAEncryptionHelper helper;
    return helper;
}

std::optional<std::string> TQAEncryptionHelper::fetchAESKey()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_key)
    {
        const std::optional<std::string>& appKey = TQAPlatformInfoCenter::sharedInstance().TQAAppKey;
        if (appKey && appKey->size() >= kKitKeyBytes)
        {
            // Takes the tail of the app key: with 20 characters, the first 4 are skipped. Once
            // cached, a later change of the app key has no effect until reset.
            m_key = appKey->substr(appKey->size() - kKitKeyBytes);
        }
    }
    return m_key;
}

std::optional<std::string> TQAEncryptionHelper::decryptContent(std::string_view base64Text)
{
    // fetchAESKey takes the mutex itself and the mutex is not recursive, so it must not be held
    // here.
    const std::optional<std::string> key = fetchAESKey();
    const std::optional<std::string> cipherText = decodeBase64(base64Text);
    if (!key || !cipherText)
    {
        return std::nullopt;
    }
    return transformData(kKitCipherDecrypt, *cipherText, *key);
}

std::optional<std::string> TQAEncryptionHelper::decryptResponseData(std::string_view body)
{
    return decryptContent(body);
}

std::optional<std::string> TQAEncryptionHelper::encryptStringToData(std::string_view text)
{
    const std::optional<std::string> key = fetchAESKey();
    if (!key)
    {
        return std::nullopt;
    }
    return transformData(kKitCipherEncrypt, text, *key);
}

void TQAEncryptionHelper::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_key.reset();
}

} // namespace platformkit
