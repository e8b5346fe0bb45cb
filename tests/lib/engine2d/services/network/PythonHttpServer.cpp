#include "network/PythonHttpServer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace
{

constexpr int kStartTimeoutMs = 10000;
constexpr auto kStopTimeout = std::chrono::seconds(10);
// The script's own bound: it stops by itself even should this process die first.
constexpr char kScriptTimeLimitSeconds[] = "300";

// The first line the child writes, read within the time-out; empty when none came.
std::string readFirstLine(int descriptor)
{
    std::string line;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (line.find('\n') == std::string::npos)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready = {descriptor, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
        {
            return "";
        }
        char buffer[64];
        const ssize_t count = read(descriptor, buffer, sizeof(buffer));
        if (count <= 0)
        {
            return "";
        }
        line.append(buffer, static_cast<size_t>(count));
    }
    return line.substr(0, line.find('\n'));
}

} // namespace

PythonHttpServer::PythonHttpServer(const std::string& scriptPath)
{
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0)
    {
        ADD_FAILURE() << "python server " << scriptPath << ": no input pipe";
        return;
    }
    if (pipe2(output, O_CLOEXEC) != 0)
    {
        ADD_FAILURE() << "python server " << scriptPath << ": no output pipe";
        close(input[0]);
        close(input[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    char* const arguments[] = {const_cast<char*>("python3"), const_cast<char*>(scriptPath.c_str()),
                               const_cast<char*>(kScriptTimeLimitSeconds), nullptr};
    const int spawned = posix_spawnp(&m_pid, "python3", &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    m_input = input[1];
    if (spawned != 0)
    {
        m_pid = -1;
        ADD_FAILURE() << "python server " << scriptPath << ": python3 did not start (" << spawned
                      << ")";
    }
    else
    {
        const std::string port = readFirstLine(output[0]);
        m_port = port.empty() ? 0 : std::atoi(port.c_str());
        if (m_port == 0)
        {
            ADD_FAILURE() << "python server " << scriptPath << ": no port named, got '" << port
                          << "'";
        }
    }
    close(output[0]);
}

PythonHttpServer::~PythonHttpServer()
{
    if (m_input >= 0)
    {
        close(m_input);
    }
    if (m_pid <= 0)
    {
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kStopTimeout;
    while (waitpid(m_pid, nullptr, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            ADD_FAILURE() << "python server " << m_pid << " did not stop; killed";
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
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
