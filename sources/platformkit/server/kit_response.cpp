/*
 * Deciphers a server body, parses it as a JSON object and lifts out the code and message that
 * callers check first.
 */
#include "platformkit/server/kit_response.h"

#include "platformkit/crypto/TQAEncryptionHelper.h"

namespace platformkit
{

std::optional<KitResponse> decodeKitResponse(std::string_view body)
{
    const std::optional<std::string> plaintext =
        TQAEncryptionHelper::sharedInstance().decryptResponseData(body);
    if (!plaintext)
    {
        return std::nullopt;
    }
    KitResponse response;
    response.json = parseJsonObject(*plaintext);
    // Text that deciphers but is no JSON object is refused as well, so a returned response has a
    // non-null json.
    if (response.json == nullptr)
    {
        return std::nullopt;
    }
    response.code = static_cast<int32_t>(readInteger(response.json.get(), "code"));
    response.message = readString(response.json.get(), "msg");
    return response;
}

} // namespace platformkit
