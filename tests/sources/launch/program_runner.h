#pragma once

#include <string>
#include <vector>

// Runs the program with the arguments to its end; its exit status, or -1 when it could not
// be started or did not exit normally.
int runProgram(const std::string& program, const std::vector<std::string>& arguments);

// What a run printed, and how it ended.
struct ProgramOutput
{
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program to its end from the folder `workingFolder` (the current one when empty),
// with the environment `environment` ("NAME=value" entries; the test's own when empty), and
// collects its standard output and standard error.
ProgramOutput runProgramCollecting(const std::string& program,
                                   const std::vector<std::string>& arguments,
                                   const std::string& workingFolder = "",
                                   const std::vector<std::string>& environment = {});
