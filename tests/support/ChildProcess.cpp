/*
 * Runs a child program with its standard input and output on two pipes and hands its output over
 * as whole lines. The start method fills in the process id and the parent's two pipe ends,
 * readLine gathers raw bytes in m_pending until a line break turns up, and wait collects the exit
 * status and forgets the process id.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace
{

using Clock = std::chrono::steady_clock;

int millisecondsUntil(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

} // namespace

ChildProcess::~ChildProcess()
{
    // The input is closed before the wait, so a child that reads it can see its end. The zero
    // time-out then allows one check before the kill.
    if (m_input >= 0)
    {
        close(m_input);
    }
    wait(std::chrono::milliseconds(0));
    if (m_output >= 0)
    {
        close(m_output);
    }
}

bool ChildProcess::start(const std::string& program, const std::vector<std::string>& arguments)
{
    int pipeEnds[2];
    int inputEnds[2];
    // Close-on-exec keeps the parent's pipe ends out of the child, while the dup2 copies made at
    // spawn lose the flag and stay open. A child that inherited the write end of its own input
    // would never see that input end.
    if (m_pid > 0 || pipe2(pipeEnds, O_CLOEXEC) != 0)
    {
        return false;
    }
    if (pipe2(inputEnds, O_CLOEXEC) != 0)
    {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return false;
    }
    std::vector<std::string> copies = arguments;
    copies.insert(copies.begin(), program);
    std::vector<char*> argv;
    // The pointers lead into copies, which must not change from here until the spawn.
    for (std::string& text : copies)
    {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inputEnds[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    const int spawned =
        posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, reading could never reach the end of the output.
    close(pipeEnds[1]);
    close(inputEnds[0]);
    if (spawned != 0)
    {
        m_pid = -1;
        close(pipeEnds[0]);
        close(inputEnds[1]);
        return false;
    }
    m_output = pipeEnds[0];
    m_input = inputEnds[1];
    return true;
}

bool ChildProcess::readLine(std::string& line, std::chrono::milliseconds timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;)
    {
        // Bytes after the line break stay for the next call: "ab\ncd" gives "ab" and keeps "cd". A
        // part of a line also survives a time-out.
        const size_t end = m_pending.find('\n');
        if (end != std::string::npos)
        {
            line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            return true;
        }
        pollfd ready = {m_output, POLLIN, 0};
        if (m_output < 0 || poll(&ready, 1, millisecondsUntil(deadline)) <= 0)
        {
            return false;
        }
        char buffer[512];
        const ssize_t count = read(m_output, buffer, sizeof(buffer));
        if (count <= 0)
        {
            return false;
        }
        m_pending.append(buffer, static_cast<size_t>(count));
    }
}

int ChildProcess::wait(std::chrono::milliseconds timeout)
{
    if (m_pid <= 0)
    {
        return -1;
    }
    const Clock::time_point deadline = Clock::now() + timeout;
    const pid_t child = m_pid;
    // Cleared before the wait, so a second call returns -1 instead of waiting for a process id
    // that was already collected.
    m_pid = -1;
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && Clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (ended == 0)
    {
        kill(child, SIGKILL);
        // This wait blocks until the killed child is gone, which leaves no zombie process.
        waitpid(child, &status, 0);
        return -1;
    }
    return ended == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
