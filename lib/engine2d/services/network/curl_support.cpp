#include "services/network/curl_support.h"

#include "core/platform/TlsTrust.h"

#include <mutex>
#include <string>

namespace engine2d::extra
{

CURL* createTransfer()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (curl == nullptr)
    {
        return nullptr;
    }
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string caFile = TlsTrust::getCertificateAuthorityFile();
    if (!caFile.empty())
    {
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    }
    return curl;
}

} // namespace engine2d::extra
