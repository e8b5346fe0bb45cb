#pragma once

#include <string>
#include <vector>

// Runs the program with the arguments to its end; its exit status, or -1 when it could not
// be started or did not exit normally.
int runProgram(const std::string& program, const std::vector<std::string>& arguments);
