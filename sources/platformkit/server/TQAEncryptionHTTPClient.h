#pragma once

#include "platformkit/server/KitHttpTransport.h"
#include "platformkit/server/kit_response.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platformkit
{

// The client of the kit server: requests carry the kit's headers and a body of Base64 text of
// the AES-128-ECB ciphertext of the JSON parameters; answers are deciphered the same way.
// Results come back on the main thread. Main thread only.
class TQAEncryptionHTTPClient
{
public:
    using Success = std::function<void(const KitResponse&)>;
    // Takes the reason (for the debug log; it never holds a body).
    using Failure = std::function<void(const std::string&)>;

    // Made on first use with the info centre's kit server URL and kit app id.
    static TQAEncryptionHTTPClient& sharedClient();
    // Forgets the shared client (tests): the next use makes a new one.
    static void releaseSharedClient();

    explicit TQAEncryptionHTTPClient(const std::string& baseURL);

    // The request for a path resolved against the base URL; the parameters are JSON object
    // text. No value when the body cannot be enciphered (no kit key).
    std::optional<KitHttpRequest> requestWithMethod(const std::string& method,
                                                    const std::string& path,
                                                    const std::string* jsonParameters) const;

    // POSTs the parameters. A transport error, a status outside 200-299 or a body that does
    // not decipher to a JSON object ends in failure.
    void postPath(const std::string& path, const std::string& jsonParameters, Success success,
                  Failure failure);

    const std::string& getBaseURL() const;

private:
    std::string m_baseURL;
    std::vector<std::string> m_defaultHeaders;
};

// The base URL with a final "/" added to a path that lacks it, then the relative path.
std::string resolveKitURL(const std::string& baseURL, const std::string& path);

// The client's default headers beside the kit's: accepted encodings, languages, user agent.
std::vector<std::string> defaultClientHeaders();

} // namespace platformkit
