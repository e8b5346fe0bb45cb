#pragma once

#include "support/ChildProcess.h"

#include <string>

// A python3 HTTP server script run as a child process for a test. The script prints its port
// on the first line of its standard output and serves on 127.0.0.1 until its standard input
// closes, which happens when this object goes.
class PythonHttpServer
{
public:
    explicit PythonHttpServer(const std::string& scriptPath);

    // False when the script did not start or named no port in time.
    bool isRunning() const;
    // "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path) const;

private:
    ChildProcess m_process;
    int m_port = 0;
};
