#pragma once

#include <string>

namespace engine2d
{

// Which certificate authorities secure connections (HTTPS, wss) trust. Peers are always
// verified; by default against the system's CA store. A test that runs its own server with a
// certificate made at test time names its CA file here. Set before connections start.
class TlsTrust
{
public:
    // Empty means the system's store.
    static void setCertificateAuthorityFile(const std::string& path);
    static std::string getCertificateAuthorityFile();
};

} // namespace engine2d
