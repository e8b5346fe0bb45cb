#include "core/platform/TlsTrust.h"

#include <mutex>

namespace engine2d
{

namespace
{

// Read by transfer workers, so guarded.
std::mutex g_mutex;
std::string g_caFile;

} // namespace

void TlsTrust::setCertificateAuthorityFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_caFile = path;
}

std::string TlsTrust::getCertificateAuthorityFile()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_caFile;
}

} // namespace engine2d
