#include "services/network/curl_support.h"

#include "core/log/SGLog.h"
#include "core/platform/TlsTrust.h"

#include <mutex>
#include <string>

namespace engine2d::extra
{

namespace
{

// Bodies are always handed to the library whole. Should it still ask for one (a POST whose body
// was lost), the transfer aborts: the library's default reader is standard input.
size_t refuseBodyRead(char*, size_t, size_t, void*)
{
    SGLogError("transfer: the library asked for a body to read; the transfer is aborted");
    return CURL_READFUNC_ABORT;
}

} // namespace

CURL* createTransfer()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (curl == nullptr)
    {
        return nullptr;
    }
    const std::string caFile = TlsTrust::getCertificateAuthorityFile();
    CURLcode result = curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    if (result == CURLE_OK)
    {
        result = curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    }
    if (result == CURLE_OK && !caFile.empty())
    {
        result = curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    }
    if (result == CURLE_OK)
    {
        result = curl_easy_setopt(curl, CURLOPT_READFUNCTION, refuseBodyRead);
    }
    if (result != CURLE_OK)
    {
        SGLogError("transfer: setting up verification (CA file '%s') or the body reader failed: "
                    "%s (%d)",
                    caFile.c_str(), curl_easy_strerror(result), static_cast<int>(result));
        curl_easy_cleanup(curl);
        return nullptr;
    }
    return curl;
}

} // namespace engine2d::extra
