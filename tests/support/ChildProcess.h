#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// A program a test runs beside itself (a peer server of another implementation): its standard
// output comes through a pipe the test reads line by line, its standard error goes to the
// test's, and its standard input is a pipe of its own that the object closes when it goes (a
// child may take that as its signal to stop), so it never reads the test's. Every wait is
// bounded; a child still running when the object goes is killed.
class ChildProcess
{
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts the program (an absolute path) with the arguments; false when it cannot start.
    bool start(const std::string& program, const std::vector<std::string>& arguments);
    // The next line of the child's output without its line break; false at the end of the
    // output or when no whole line came within the time-out.
    bool readLine(std::string& line, std::chrono::milliseconds timeout);
    // The child's exit status once it ended; -1 when it did not end within the time-out (it is
    // killed then) or did not exit normally.
    int wait(std::chrono::milliseconds timeout);

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_pending;
};
