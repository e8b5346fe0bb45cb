/*
 * Runs a program as a child process and waits for it to end, with or without catching what it
 * prints. Both entry points put the program's name before the arguments, turn the strings into the
 * null-terminated pointer arrays that posix_spawn takes, and wait for the child. The collecting
 * form also sends the child's two output streams to temporary files, which it reads back once the
 * child has ended. Because files take the output instead of pipes, a child that prints a lot
 * cannot block on a full pipe while the parent waits.
 */
#include "program_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

extern char** environ;

namespace
{

// The pointers lead into the strings themselves, so the vector must outlive the result and must
// not grow or change after this call.
std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
    {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

int waitForExit(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
    {
        return -1;
    }
    return WEXITSTATUS(status);
}

// An unnamed temporary file to collect one output stream in.
int makeCollector()
{
    char pattern[] = "/tmp/program_output_XXXXXX";
    const int descriptor = mkstemp(pattern);
    if (descriptor >= 0)
    {
        // The name goes at once, but the file lives on until its last descriptor is closed, so
        // nothing is left to delete.
        unlink(pattern);
    }
    return descriptor;
}

std::string readCollected(int descriptor)
{
    std::string text;
    char buffer[4096];
    // The child's duplicated descriptor shares its file offset with this one, so the offset stands
    // after the last byte written and must go back to the start.
    lseek(descriptor, 0, SEEK_SET);
    for (ssize_t n = 0; (n = read(descriptor, buffer, sizeof(buffer))) > 0;)
    {
        text.append(buffer, static_cast<size_t>(n));
    }
    close(descriptor);
    return text;
}

} // namespace

int runProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> copies = arguments;
    copies.insert(copies.begin(), program);
    std::vector<char*> argv = pointersTo(copies);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    {
        return -1;
    }
    return waitForExit(pid);
}

ProgramOutput runProgramCollecting(const std::string& program,
                                   const std::vector<std::string>& arguments,
                                   const std::string& workingFolder,
                                   const std::vector<std::string>& environment)
{
    ProgramOutput output;
    std::vector<std::string> copies = arguments;
    copies.insert(copies.begin(), program);
    std::vector<char*> argv = pointersTo(copies);
    std::vector<std::string> environmentCopies = environment;
    std::vector<char*> envp = pointersTo(environmentCopies);
    const int out = makeCollector();
    const int err = makeCollector();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    // The child starts in the working folder: a shell runs the program there.
    std::vector<std::string> shellArguments;
    std::string path = program;
    if (!workingFolder.empty())
    {
        // The shell takes the folder as $0 and the program with its arguments as "$@", so spaces
        // and quotes in them need no escaping. With exec the program replaces the shell and keeps
        // its process id, so the status waited for is the program's own.
        shellArguments = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", workingFolder};
        shellArguments.insert(shellArguments.end(), copies.begin(), copies.end());
        path = "/bin/sh";
    }
    std::vector<char*> shellArgv = pointersTo(shellArguments);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr,
                                    workingFolder.empty() ? argv.data() : shellArgv.data(),
                                    environment.empty() ? environ : envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0)
    {
        output.status = waitForExit(pid);
    }
    output.out = readCollected(out);
    output.err = readCollected(err);
    return output;
}
