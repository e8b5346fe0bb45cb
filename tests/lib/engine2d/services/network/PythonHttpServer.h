#pragma once

#include <string>
#include <sys/types.h>

// A python3 HTTP server script run as a child process for a test. The script prints its port
// on the first line of its standard output and serves on 127.0.0.1 until its standard input
// closes. Destroying this closes that input and waits for the process, killing it when it
// does not end within seconds.
class PythonHttpServer
{
public:
    explicit PythonHttpServer(const std::string& scriptPath);
    ~PythonHttpServer();

    PythonHttpServer(const PythonHttpServer&) = delete;
    PythonHttpServer& operator=(const PythonHttpServer&) = delete;

    // False when the script did not start or named no port in time.
    bool isRunning() const;
    // "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path) const;

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_port = 0;
};
