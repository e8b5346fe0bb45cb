#pragma once

#include <cstdio>

// Error paths log a line per rejected input; while fuzzing those lines only slow the run.
// The seed replay driver does not call this, so replayed runs still log.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::freopen("/dev/null", "w", stdout);
    return 0;
}
