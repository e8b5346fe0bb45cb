#include "network/PythonHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace
{

// Debian's python3, which the set-up installs: another python3 earlier on the path may lack
// what the scripts import.
constexpr char kPython[] = "/usr/bin/python3";
constexpr auto kStartTimeout = std::chrono::seconds(10);
// The script's own bound: it stops by itself even should this process die first.
constexpr char kScriptTimeLimitSeconds[] = "300";

} // namespace

PythonHttpServer::PythonHttpServer(const std::string& scriptPath)
{
    if (!m_process.start(kPython, {scriptPath, kScriptTimeLimitSeconds}))
    {
        ADD_FAILURE() << "python server " << scriptPath << ": " << kPython << " did not start";
        return;
    }
    std::string port;
    if (m_process.readLine(port, kStartTimeout))
    {
        m_port = std::atoi(port.c_str());
    }
    if (m_port == 0)
    {
        ADD_FAILURE() << "python server " << scriptPath << ": no port named, got '" << port
                      << "'";
    }
}

bool PythonHttpServer::isRunning() const
{
    return m_port != 0;
}

std::string PythonHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}
