/*
 * Builds enciphered requests for the kit server and sorts their outcomes into success or failure.
 * postPath has requestWithMethod encipher and Base64-encode the JSON, hands the request to the
 * current KitHttpTransport, then checks delivery, status and decoding in that order. The shared
 * client copies its base URL and app id from TQAPlatformInfoCenter when it is made, so the centre
 * must be filled in before the first use. The URL and default header helpers also serve callers
 * that send plain requests.
 */
#include "platformkit/server/TQAEncryptionHTTPClient.h"

#include "platformkit/TQAPlatformInfoCenter.h"
#include "platformkit/crypto/TQAEncryptionHelper.h"
#include "platformkit/crypto/kit_crypto.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <utility>

namespace platformkit
{

namespace
{

// A function-local static is created on first use, so it does not depend on the start-up order of
// other files' globals.
std::unique_ptr<TQAEncryptionHTTPClient>& sharedSlot()
{
    static std::unique_ptr<TQAEncryptionHTTPClient> client;
    return client;
}

// "en_US.UTF-8" as "en-us".
std::string languageTag()
{
    // The order is the usual POSIX precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG.
    // Unset, empty, "C" and "POSIX" values name no language and pass the choice on.
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : names)
    {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0' || std::string(value) == "C" ||
            std::string(value) == "POSIX")
        {
            continue;
        }
        std::string tag;
        // Stops at the codeset or modifier, so "de_DE@euro" gives "de-de".
        for (const char* c = value; *c != '\0' && *c != '.' && *c != '@'; ++c)
        {
            tag += *c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        }
        return tag;
    }
    return "en";
}

} // namespace

std::string resolveKitURL(const std::string& baseURL, const std::string& path)
{
    std::string base = baseURL;
    const size_t scheme = base.find("://");
    const size_t pathStart = base.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    // The npos test comes first and also covers an empty base, for which back() would be
    // undefined.
    if (pathStart == std::string::npos || base.back() != '/')
    {
        base += '/';
    }
    return base + path;
}

std::vector<std::string> defaultClientHeaders()
{
    // Zeroed first, so if uname fails the machine and release parts are empty strings rather than
    // garbage.
    utsname system{};
    uname(&system);
    const char* program = program_invocation_short_name;
    // No Accept-Encoding here: the libcurl transport sets gzip itself for each transfer.
    return {
        "Accept-Language: " + languageTag() + ", en-us;q=0.8",
        std::string("User-Agent: ") + program + "/1.0 (" + system.machine + "; Linux " +
            system.release + "; Scale/1.00)",
    };
}

// Later changes to the centre's URL or app id do not reach an existing client until
// releaseSharedClient() is called.
TQAEncryptionHTTPClient& TQAEncryptionHTTPClient::sharedClient()
{
    std::unique_ptr<TQAEncryptionHTTPClient>& client = sharedSlot();
    if (client == nullptr)
    {
        client = std::make_unique<TQAEncryptionHTTPClient>(
            TQAPlatformInfoCenter::sharedInstance().kitServerURL);
    }
    return *client;
}

// References obtained earlier from sharedClient() dangle after this.
void TQAEncryptionHTTPClient::releaseSharedClient()
{
    sharedSlot().reset();
}

TQAEncryptionHTTPClient::TQAEncryptionHTTPClient(const std::string& baseURL)
    : m_baseURL(baseURL), m_defaultHeaders(defaultClientHeaders())
{
    // The app id is fixed when the client is made: it must be configured before first use.
    const std::optional<std::string>& appId = TQAPlatformInfoCenter::sharedInstance().TQAAppId;
    m_defaultHeaders.push_back("Accept: application/json;");
    m_defaultHeaders.push_back("appId: " + appId.value_or(""));
}

const std::string& TQAEncryptionHTTPClient::getBaseURL() const
{
    return m_baseURL;
}

std::optional<KitHttpRequest> TQAEncryptionHTTPClient::requestWithMethod(
    const std::string& method, const std::string& path, const std::string* jsonParameters) const
{
    KitHttpRequest request;
    request.method = method;
    request.url = resolveKitURL(m_baseURL, path);
    request.headers = m_defaultHeaders;
    // Null parameters mean a request without body or content type, which needs no key; an empty
    // string is still enciphered.
    if (jsonParameters == nullptr)
    {
        return request;
    }
    const std::optional<std::string> cipherText =
        TQAEncryptionHelper::sharedInstance().encryptStringToData(*jsonParameters);
    if (!cipherText)
    {
        return std::nullopt;
    }
    if (method == "GET" || method == "HEAD" || method == "DELETE")
    {
        // Not used by the kit: such parameters would travel enciphered in the query.
        request.url += (path.find('?') == std::string::npos ? "?" : "&") + encodeBase64(*cipherText);
        return request;
    }
    // The type names the JSON inside; what travels is its ciphertext as Base64 text.
    request.headers.push_back("Content-Type: application/json; charset=utf-8");
    request.body = encodeBase64(*cipherText);
    return request;
}

// Calls one of the two callbacks, once the transport reports. Success means that the answer could
// be read, not that the server agreed: a non-zero code in the response still arrives there, and
// the caller must check it.
void TQAEncryptionHTTPClient::postPath(const std::string& path, const std::string& jsonParameters,
                                       Success success, Failure failure)
{
    const std::optional<KitHttpRequest> request =
        requestWithMethod("POST", path, &jsonParameters);
    if (!request)
    {
        // This failure runs inside the call, before postPath returns, unlike the outcomes that
        // come from the transport.
        failure("the request cannot be enciphered: no kit key");
        return;
    }
    // The closure owns the callbacks and holds no pointer to the client, so releasing the client
    // does not disturb a request under way.
    KitHttpTransport::current().send(
        *request, [success = std::move(success), failure = std::move(failure)](
                      const KitHttpResult& result) {
            if (!result.isDelivered)
            {
                failure("transport: " + result.error);
                return;
            }
            if (result.status < 200 || result.status > 299)
            {
                failure("status " + std::to_string(result.status));
                return;
            }
            const std::optional<KitResponse> response = decodeKitResponse(result.body);
            if (!response)
            {
                failure("the body does not decipher to a JSON object");
                return;
            }
            success(*response);
        });
}

} // namespace platformkit
