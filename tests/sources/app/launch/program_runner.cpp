/*
 * Starts a program directly, without a shell, waits for it to end and reduces the outcome to one
 * number.
 */
#include "launch/program_runner.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

int runProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> copies = arguments;
    copies.insert(copies.begin(), program);
    std::vector<char*> argv;
    // The pointers refer to the strings in copies, so they are taken only after the insertion,
    // which may move them.
    for (std::string& argument : copies)
    {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    {
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
    {
        return -1;
    }
    return WEXITSTATUS(status);
}
